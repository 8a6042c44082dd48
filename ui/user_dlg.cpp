#include "ui/user_dlg.h"

#include "account/account_search.h"
#include "res/resource_ids.h"
#include "ui/rf_status_bar_ctrl.h"

namespace rf {

CUserDlg::CUserDlg(AppState& state, MessageBoxService& messages, CRFStatusBarCtrl* statusBar, CDialog* parent)
    : CDialog(res::IDD_USER, parent), state_(state), messages_(messages), statusBar_(statusBar) {}

bool CUserDlg::OnInitDialog() {
  SetDlgItemFocus(res::IDC_USER_ID);
  if (!PrefillLastUser) return true;

  const auto key = state_.Prefix().registry().OpenKey(RootKey::CurrentUser, u"Software\\SK Communications\\Messenger\\Settings");
  if (!key) return true;
  // 255 bytes, not characters, as for the installation path.
  const auto result = key->QueryValue(u"User ID", 255);
  if (result.status == RegStatus::Success && result.value.type == REG_SZ) {
    SetDlgItemText(res::IDC_USER_ID, result.value.Text());
  }
  return true;
}

void CUserDlg::OnOK() {
  UserId = GetDlgItemText(res::IDC_USER_ID).substr(0, kMaxUserIdLength);
  if (UserId.empty()) {
    messages_.Show(u"아이디를 입력해주세요.", MB_ICONWARNING);
    return;
  }
  if (!FindAccountFolder()) {
    messages_.Show(u"아이디를 찾을수 없거나 네이트온에 한번도 로그인을 하지 않으셨습니다.", MB_ICONWARNING);
    return;
  }
  if (AccountChosen) AccountChosen();
  EndDialog(res::IDOK);
}

bool CUserDlg::FindAccountFolder() {
  const auto folder = FindAccountEmoticonFolder(UserId, state_);
  if (!folder) return false;
  state_.EmoticonFolder = *folder;
  if (statusBar_ != nullptr) statusBar_->SetText(0, UserId);
  return true;
}

}  // namespace rf
