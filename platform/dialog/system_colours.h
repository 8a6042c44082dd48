#pragma once
// The desktop's colours for window elements, by the system's numbers (the system's own macros on
// Windows).
#include "platform/gdi/gdi_types.h"

namespace rf {

#if !RF_WINDOWS_NAMES_FROM_SYSTEM
enum SystemColour : int {
  COLOR_WINDOW = 5,        // the background of edits and lists
  COLOR_WINDOWTEXT = 8,
  COLOR_3DFACE = 15,       // dialogs and buttons
  COLOR_3DSHADOW = 16,
  COLOR_BTNTEXT = 18,
  COLOR_3DHILIGHT = 20,
  COLOR_3DDKSHADOW = 21,
  COLOR_3DLIGHT = 22,
};
#endif

// 0x00BBGGRR; black for a number it does not know.
gdi::COLORREF GetSysColor(int index);

}  // namespace rf
