#pragma once
// The keyboard for the controls that the system gives none: a clickable static, which Space or
// Enter clicks as the mouse would, and an up-down control, which the arrow keys step as its arrows
// do. Both show a focus rectangle while they have the focus.
#include "platform/win32/windows_headers.h"

#include "platform/dialog/dialog_template.h"

namespace rf::win32 {

// Gives `control`, a clickable static or an up-down control made with WS_TABSTOP, its keys.
void GiveKeys(HWND control, dlg::ControlKind kind);

}  // namespace rf::win32
