#pragma once
// The desktop's colours for window elements, by the system's numbers (COLOR_WINDOW, the
// background of edits and lists; COLOR_3DFACE, of dialogs and buttons; ...: platform/windows_names.h).
#include "platform/gdi/gdi_types.h"
#include "platform/windows_names.h"

namespace rf {

// 0x00BBGGRR; black for a number it does not know.
gdi::COLORREF GetSysColor(int index);

}  // namespace rf
