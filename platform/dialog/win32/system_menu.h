#pragma once
// A menu template of res/ as the system's menu.
#include "platform/win32/windows_headers.h"

#include <memory>
#include <span>
#include <type_traits>

#include "platform/dialog/dialog_template.h"

namespace rf::win32 {

struct DestroyMenuHandle {
  void operator()(HMENU menu) const { ::DestroyMenu(menu); }
};
using MenuHandle = std::unique_ptr<std::remove_pointer_t<HMENU>, DestroyMenuHandle>;

// The menu bar with its popups; null when the system cannot make it.
MenuHandle BuildMenu(const dlg::MenuTemplate& menu);

// The window menu of `window` with `items` added after a separator.
void AddToWindowMenu(HWND window, std::span<const dlg::MenuItem> items);
// Whether `command` (a WM_SYSCOMMAND's value) is one of `items`; the system keeps the lowest four
// bits of a command for itself.
bool IsWindowMenuCommand(std::span<const dlg::MenuItem> items, WPARAM command);

}  // namespace rf::win32
