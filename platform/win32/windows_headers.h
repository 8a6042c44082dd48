#pragma once
// The system's headers for the Windows back ends. Without the macros that would rename the
// program's own members in these files and not in neutral code (the Unicode build makes
// ChooseFont ChooseFontW, GetWindowText GetWindowTextW, ...): the back ends call the system's
// functions by their wide names.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>

#undef ChooseFont
#undef GetDlgItemText
#undef GetWindowText
#undef SetDlgItemText
