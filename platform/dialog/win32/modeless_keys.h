#pragma once
// The dialog manager's keys (Tab, Space, Enter, Esc, the arrows) in a modeless window. A modal
// window's loop runs them for its own window only, and the program's modeless windows (the colour
// popup) live inside the main window's modal loop: so every message that the thread takes from
// its queue is offered to the visible modeless windows first, whichever loop takes it.
#include "platform/win32/windows_headers.h"

namespace rf::win32 {

// While it lives, `window`, a modeless dialog, gets the dialog manager's keys.
class ModelessKeys {
 public:
  explicit ModelessKeys(HWND window);
  ~ModelessKeys();
  ModelessKeys(const ModelessKeys&) = delete;
  ModelessKeys& operator=(const ModelessKeys&) = delete;

 private:
  HWND window_;
};

}  // namespace rf::win32
