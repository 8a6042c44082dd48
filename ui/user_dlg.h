#pragma once
// The account dialog: asks for a messenger id and finds that account's emoticon folder.
#include <functional>
#include <string>

#include "session/app_state.h"
#include "platform/message_box.h"
#include "platform/dialog/dialog.h"

namespace rf {

class CRFStatusBarCtrl;

class CUserDlg : public CDialog {
 public:
  // `statusBar` receives the id of the account found; it may be null.
  CUserDlg(AppState& state, MessageBoxService& messages, CRFStatusBarCtrl* statusBar, CDialog* parent = nullptr);

  std::u16string UserId;
  bool PrefillLastUser = false;

  // Runs after an account was found, before the dialog closes (the check of the account's
  // existing emoticons).
  std::function<void()> AccountChosen;

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  // The messenger's last user into the id box, when asked to.
  void PrefillId();
  // Makes the account of UserId the program's and shows its id.
  void UseAccount(const std::filesystem::path& emoticonFolder);

  AppState& state_;
  MessageBoxService& messages_;
  CRFStatusBarCtrl* statusBar_;
};

}  // namespace rf
