#pragma once
// A menu template of res/ as the system's menu.
#include "platform/win32/windows_headers.h"

#include <memory>
#include <type_traits>

#include "platform/dialog/templates.h"

namespace rf::win32 {

struct DestroyMenuHandle {
  void operator()(HMENU menu) const { ::DestroyMenu(menu); }
};
using MenuHandle = std::unique_ptr<std::remove_pointer_t<HMENU>, DestroyMenuHandle>;

// The menu bar with its popups; null when the system cannot make it.
MenuHandle BuildMenu(const dlg::MenuTemplate& menu);

}  // namespace rf::win32
