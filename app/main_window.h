#pragma once
// The desktop program's main window, run for the application object.
#include "app/runeface_app.h"
#include "platform/shell.h"

namespace rf {

// Runs the main window modally over the application's state, with its message boxes and `shell`;
// MainDialog names the window while it runs.
void RunMainDialog(CRunefaceApp& app, MessageBoxService& messages, Shell& shell);

}  // namespace rf
