#include "ui/about_dlg.h"

#include <QLabel>

#include <algorithm>
#include <cstdlib>

#include "platform/qt/qt_text.h"
#include "res/resource_ids.h"

namespace rf {

CAboutDlg::CAboutDlg(Shell& shell, MessageBoxService& messages, std::function<void()> openHomePage, QWidget* parent,
                     AboutCredits credits)
    : CDialog(res::IDD_ABOUTBOX, parent),
      shell_(shell),
      messages_(messages),
      openHomePage_(std::move(openHomePage)),
      credits_(std::move(credits)) {}

bool CAboutDlg::OnInitDialog() {
  SetDlgItemText(res::IDC_VERSION, QStringLiteral("Version 1.9"));
  SetDlgItemText(res::IDC_CREDITS,
                 ToQString(u"Program by " + credits_.author + u"\n" + credits_.email + u"\n" + credits_.homePage));
  FitCredits();
  return true;
}

// The template's label holds the credits of a short name only. It grows to show each of its lines
// whole, and the box makes room: what frames the label grows with it, what lies below moves down,
// and what is centred in the box stays centred.
void CAboutDlg::FitCredits() {
  auto* credits = Item<QLabel>(res::IDC_CREDITS);
  if (credits == nullptr) return;
  credits->setWordWrap(false);
  const QRect before = credits->geometry();
  const QSize needed = credits->sizeHint();
  const int dx = std::max(0, needed.width() - before.width());
  const int dy = std::max(0, needed.height() - before.height());
  if (dx == 0 && dy == 0) return;

  const int centre = Client()->width() / 2;
  for (QWidget* control : Client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control == credits) continue;
    QRect place = control->geometry();
    if (place.contains(before)) {
      place.adjust(0, 0, dx, dy);
    } else if (place.top() > before.bottom()) {
      place.translate(0, dy);
      if (std::abs(place.center().x() - centre) <= 1) place.translate(dx / 2, 0);
    }
    control->setGeometry(place);
  }
  credits->resize(before.size() + QSize(dx, dy));
  Client()->setFixedSize(Client()->size() + QSize(dx, dy));
}

bool CAboutDlg::OnCommand(int id, int notifyCode) {
  if (id == res::IDC_HOMEPAGE && openHomePage_) openHomePage_();
  if (id == res::IDC_EMAIL) {
    // Without a mail program the user at least sees the address.
    if (!shell_.Open(u"mailto:" + credits_.email)) messages_.Show(credits_.email, MB_ICONERROR | MB_OK);
  }
  return CDialog::OnCommand(id, notifyCode);
}

}  // namespace rf
