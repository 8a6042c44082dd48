#pragma once
// What a dialog or message box ends with: IDOK, IDCANCEL, IDYES and IDNO, the system's own
// names (platform/windows_names.h). IDOK and IDCANCEL are also the commands of the OK and
// Cancel buttons of the dialog templates.
#include "platform/windows_names.h"
