#include "ui/runeface_dlg.h"

#include "res/resource_ids.h"
#include "ui/user_dlg.h"

namespace rf {

CRunefaceDlg::CRunefaceDlg(AppState& state, MessageBoxService& messages, QWidget* parent)
    : CDialog(res::IDD_RUNEFACE_DIALOG, parent), state_(state), messages_(messages) {}

CRunefaceDlg::~CRunefaceDlg() = default;

bool CRunefaceDlg::OnInitDialog() {
  m_pStatusBar = std::make_unique<CRFStatusBarCtrl>();
  m_pStatusBar->Create(Client(), 0);

  if (!RunAccountDialog(true)) {
    // Cancelled at start-up: the window is never shown and the program ends.
    EndDialog(res::IDCANCEL);
  }
  m_pStatusBar->SetupParts();
  m_pStatusBar->SetText(1, QStringLiteral("준비"));
  return true;
}

bool CRunefaceDlg::RunAccountDialog(bool prefillLastUser) {
  CUserDlg dialog(state_, messages_, m_pStatusBar.get(), this);
  dialog.PrefillLastUser = prefillLastUser;
  return dialog.DoModal() == res::IDOK;
}

bool CRunefaceDlg::OnCommand(int id, int notifyCode) {
  switch (id) {
    case res::ID_FILE_CHANGE_USER:
      RunAccountDialog(false);
      break;
    default:
      break;
  }
  return CDialog::OnCommand(id, notifyCode);
}

}  // namespace rf
