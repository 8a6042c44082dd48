#pragma once
// The window that a dialog opened now belongs to. A modal window disables its owner while it
// runs, and the system enables the owner again when the window closes: so a dialog must be owned
// by the innermost window of the modal chain, or closing it enables a window that the user must
// not reach yet (the main window behind the subset editor).
#include "platform/win32/windows_headers.h"

namespace rf::win32 {

// From `start`'s top-level owner, follows the windows of this thread that each window of the
// chain owns while that window is disabled (shown ones first), and gives the first one that is
// enabled.
// `start` null: the active window of this thread, else this thread's first visible window
// without an owner. Null when the thread has no window at all.
HWND ModalOwner(HWND start);

}  // namespace rf::win32
