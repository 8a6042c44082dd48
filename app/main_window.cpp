/*
 * Runs the main dialog as a local object, so MainDialog is cleared before the return would leave
 * it dangling.
 */
#include "app/main_window.h"

#include "ui/runeface_dlg.h"

namespace rf {

void RunMainDialog(CRunefaceApp& app, MessageBoxService& messages, Shell& shell) {
  CRunefaceDlg dialog(MainWindowServices{app, messages, shell, app.T2EmbedModule ? &*app.T2EmbedModule : nullptr, nullptr});
  app.MainDialog = &dialog;
  dialog.DoModal();
  app.MainDialog = nullptr;
}

}  // namespace rf
