#include "ui/about_dlg.h"

#include "res/resource_ids.h"
#include "runeface_version.h"

namespace rf {

CAboutDlg::CAboutDlg(Shell& shell, MessageBoxService& messages, std::function<void()> openHomePage, QWidget* parent)
    : CDialog(res::IDD_ABOUTBOX, parent), shell_(shell), messages_(messages), openHomePage_(std::move(openHomePage)) {}

bool CAboutDlg::OnInitDialog() {
  SetDlgItemText(res::IDC_VERSION, QStringLiteral("Version 1.9"));
  return true;
}

bool CAboutDlg::OnCommand(int id, int notifyCode) {
  if (id == res::IDC_HOMEPAGE && openHomePage_) openHomePage_();
  if (id == res::IDC_EMAIL) {
    const std::u16string address = RUNEFACE_AUTHOR_EMAIL;
    // Without a mail program the user at least sees the address.
    if (!shell_.Open(u"mailto:" + address)) messages_.Show(address, MB_ICONERROR | MB_OK);
  }
  return CDialog::OnCommand(id, notifyCode);
}

}  // namespace rf
