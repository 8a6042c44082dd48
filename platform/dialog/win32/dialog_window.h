#pragma once
// From a system window back to the dialog of the layer that it shows.
#include "platform/win32/windows_headers.h"

#include "platform/dialog/dialog.h"

namespace rf {

// The dialog of the layer that `window` is the window of; null for any other window (a message
// box, a common dialog, another program's).
CDialog* DialogOfWindow(HWND window);

}  // namespace rf
