#include "ui/user_dlg.h"

#include "session/account_setup.h"
#include "res/resource_ids.h"
#include "res/dialog_templates.h"
#include "ui/rf_status_bar_ctrl.h"

namespace rf {

CUserDlg::CUserDlg(AppState& state, MessageBoxService& messages, CRFStatusBarCtrl* statusBar, CDialog* parent)
    : CDialog(res::DialogTemplateOf(res::IDD_USER), parent), state_(state), messages_(messages), statusBar_(statusBar) {}

bool CUserDlg::OnInitDialog() {
  PrefillId();
  // After the text: the focus selects the whole id, so that typing replaces it.
  SetDlgItemFocus(res::IDC_USER_ID);
  return true;
}

void CUserDlg::PrefillId() {
  if (!PrefillLastUser) return;

  const auto key = state_.Prefix().registry().OpenKey(RootKey::CurrentUser, u"Software\\SK Communications\\Messenger\\Settings");
  if (!key) return;
  // 255 bytes, not characters, as for the installation path.
  const auto result = key->QueryValue(u"User ID", 255);
  if (result.status == RegStatus::Success && result.value.type == REG_SZ) {
    SetDlgItemText(res::IDC_USER_ID, result.value.Text());
  }
}

void CUserDlg::OnOK() {
  const AccountLookup account = LookUpAccount(GetDlgItemText(res::IDC_USER_ID), state_);
  UserId = account.userId;
  if (!account.emoticonFolder) {
    messages_.Show(AccountLookupMessage(account.emoticonFolder.error()), MB_ICONWARNING);
    return;
  }
  UseAccount(*account.emoticonFolder);
  if (AccountChosen) AccountChosen();
  EndDialog(IDOK);
}

void CUserDlg::UseAccount(const std::filesystem::path& emoticonFolder) {
  state_.EmoticonFolder = emoticonFolder;
  if (statusBar_ != nullptr) statusBar_->SetText(0, UserId);
}

}  // namespace rf
