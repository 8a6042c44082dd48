#pragma once
// The About box: name, version and credits, with the home page and an e-mail to the author.
#include <functional>
#include <string>

#include "platform/message_box.h"
#include "platform/dialog/dialog.h"
#include "platform/shell.h"
#include "runeface_version.h"

namespace rf {

// The credits lines, from the build's settings unless told otherwise.
struct AboutCredits {
  std::u16string author = RUNEFACE_AUTHOR;
  std::u16string email = RUNEFACE_AUTHOR_EMAIL;
  std::u16string homePage = RUNEFACE_HOMEPAGE;
};

class CAboutDlg : public CDialog {
 public:
  CAboutDlg(Shell& shell, MessageBoxService& messages, std::function<void()> openHomePage, CDialog* parent,
            AboutCredits credits = {});

 protected:
  bool OnInitDialog() override;
  bool OnCommand(int id, int notifyCode) override;

 private:
  void FitCredits();

  Shell& shell_;
  MessageBoxService& messages_;
  std::function<void()> openHomePage_;
  const AboutCredits credits_;
};

}  // namespace rf
