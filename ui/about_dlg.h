#pragma once
// The About box: name, version and credits, with the home page and an e-mail to the author.
#include <functional>

#include "platform/message_box.h"
#include "platform/qt/dialog.h"
#include "platform/shell.h"

namespace rf {

class CAboutDlg : public CDialog {
  Q_OBJECT
 public:
  CAboutDlg(Shell& shell, MessageBoxService& messages, std::function<void()> openHomePage, QWidget* parent);

 protected:
  bool OnInitDialog() override;
  bool OnCommand(int id, int notifyCode) override;

 private:
  Shell& shell_;
  MessageBoxService& messages_;
  std::function<void()> openHomePage_;
};

}  // namespace rf
