#include "platform/dialog/win32/system_menu.h"

#include "platform/win32/wide_text.h"

namespace rf::win32 {

namespace {

bool AppendItems(HMENU target, std::span<const dlg::MenuItem> items) {
  for (const dlg::MenuItem& item : items) {
    const std::wstring text = ToWide(item.text);
    if (item.flags & dlg::kMenuSeparator) {
      if (!::AppendMenuW(target, MF_SEPARATOR, 0, nullptr)) return false;
      continue;
    }
    if (item.flags & dlg::kMenuPopup) {
      MenuHandle popup(::CreatePopupMenu());
      if (!popup || !AppendItems(popup.get(), item.items)) return false;
      if (!::AppendMenuW(target, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(popup.get()), text.c_str())) return false;
      popup.release();  // the menu it was appended to owns it now
      continue;
    }
    const UINT flags = MF_STRING | ((item.flags & dlg::kMenuChecked) ? MF_CHECKED : MF_UNCHECKED);
    if (!::AppendMenuW(target, flags, static_cast<UINT_PTR>(item.command), text.c_str())) return false;
  }
  return true;
}

}  // namespace

MenuHandle BuildMenu(const dlg::MenuTemplate& menu) {
  MenuHandle bar(::CreateMenu());
  if (!bar || !AppendItems(bar.get(), menu.items)) return nullptr;
  return bar;
}

void AddToWindowMenu(HWND window, std::span<const dlg::MenuItem> items) {
  if (items.empty()) return;
  const HMENU menu = ::GetSystemMenu(window, FALSE);  // the window's own copy, which it destroys
  if (menu == nullptr || !::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr)) return;
  AppendItems(menu, items);
}

bool IsWindowMenuCommand(std::span<const dlg::MenuItem> items, WPARAM command) {
  for (const dlg::MenuItem& item : items) {
    if (!(item.flags & (dlg::kMenuSeparator | dlg::kMenuPopup)) && item.command == static_cast<int>(command & 0xFFF0))
      return true;
  }
  return false;
}

}  // namespace rf::win32
