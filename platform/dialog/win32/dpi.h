#pragma once
// Dots per inch on the system's windows. The program is aware of each monitor's DPI: a window's
// DPI is its monitor's. The calls that take a DPI are looked up at run time, since systems before
// Windows 10 lack them; there the system's one DPI holds.
#include "platform/win32/windows_headers.h"

namespace rf::win32 {

// The window's DPI; the system's for no window.
int DpiOf(HWND window);
// A system metric (SM_CXSMICON, ...) at `dpi`.
int SystemMetricForDpi(int index, int dpi);

}  // namespace rf::win32
