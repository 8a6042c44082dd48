// The dialog layer on the system's dialogs: the window's menu.
#include "platform/dialog/win32/dialog_impl.h"

namespace rf {

namespace {

HMENU MenuOf(HWND window) { return window != nullptr ? ::GetMenu(window) : nullptr; }

}  // namespace

bool CDialog::HasMenuItem(int command) const {
  const HMENU menu = MenuOf(impl_->Window());
  return menu != nullptr && ::GetMenuState(menu, static_cast<UINT>(command), MF_BYCOMMAND) != static_cast<UINT>(-1);
}

bool CDialog::IsMenuItemChecked(int command) const {
  const HMENU menu = MenuOf(impl_->Window());
  if (menu == nullptr) return false;
  const UINT state = ::GetMenuState(menu, static_cast<UINT>(command), MF_BYCOMMAND);
  return state != static_cast<UINT>(-1) && (state & MF_CHECKED) != 0;
}

void CDialog::CheckMenuItem(int command, bool checked) {
  if (const HMENU menu = MenuOf(impl_->Window())) {
    ::CheckMenuItem(menu, static_cast<UINT>(command), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
  }
}

}  // namespace rf
