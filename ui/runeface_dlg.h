#pragma once
// The main window: owns the status bar and runs the account dialog while it initialises.
#include <memory>

#include "common/app_state.h"
#include "platform/message_box.h"
#include "platform/qt/dialog.h"
#include "ui/rf_status_bar_ctrl.h"

namespace rf {

class CRunefaceDlg : public CDialog {
  Q_OBJECT
 public:
  CRunefaceDlg(AppState& state, MessageBoxService& messages, QWidget* parent = nullptr);
  ~CRunefaceDlg() override;

  std::unique_ptr<CRFStatusBarCtrl> m_pStatusBar;

 protected:
  bool OnInitDialog() override;
  bool OnCommand(int id, int notifyCode) override;

 private:
  // Runs the account dialog; true when it ended with OK.
  bool RunAccountDialog(bool prefillLastUser);

  AppState& state_;
  MessageBoxService& messages_;
};

}  // namespace rf
