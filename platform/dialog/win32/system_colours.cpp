// The desktop's colours, from the system.
#include "platform/dialog/system_colours.h"

#include "platform/win32/windows_headers.h"

namespace rf {

gdi::COLORREF GetSysColor(int index) { return ::GetSysColor(index); }

}  // namespace rf
