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

// A font's character height (lfHeight, negative) as the font dialog is handed it at `dpi`, and
// as it hands it back in tenths of a point. The dialog turns pixels into points with the window's
// real DPI; the program counts 100 pixels to 72 points at every DPI. So the dialog is handed the
// points that the size list shows, at its DPI, and what it chooses is the list's entry of those
// points.
LONG FontHeightForDialog(LONG height, int dpi);
LONG FontHeightFromDialog(int tenthsOfPoint);
// A width or other measure in pixels at 96 dots per inch, to `dpi` and back.
LONG FontPixelsForDialog(LONG pixels, int dpi);
LONG FontPixelsFromDialog(LONG pixels, int dpi);

}  // namespace rf::win32
