#include "ui/about_dlg.h"

#include <algorithm>
#include <cstdlib>

#include "res/resource_ids.h"
#include "res/dialog_templates.h"

namespace rf {

namespace {

bool Contains(const gdi::RECT& outer, const gdi::RECT& inner) {
  return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top && inner.bottom <= outer.bottom;
}

gdi::RECT Moved(const gdi::RECT& rect, int dx, int dy) {
  return gdi::RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

// The middle column of a rectangle, rounded down.
int CentreX(const gdi::RECT& rect) { return (rect.left + rect.right - 1) / 2; }

}  // namespace

CAboutDlg::CAboutDlg(Shell& shell, MessageBoxService& messages, std::function<void()> openHomePage, CDialog* parent,
                     AboutCredits credits)
    : CDialog(res::DialogTemplateOf(res::IDD_ABOUTBOX), parent),
      shell_(shell),
      messages_(messages),
      openHomePage_(std::move(openHomePage)),
      credits_(std::move(credits)) {}

bool CAboutDlg::OnInitDialog() {
  SetDlgItemText(res::IDC_VERSION, std::u16string(u"Version ") + RUNEFACE_SHORT_VERSION);
  SetDlgItemText(res::IDC_CREDITS, u"Program by " + credits_.author + u"\n" + credits_.email + u"\n" + credits_.homePage);
  FitCredits();
  // On 확인, as the box is closed the most; the system would give the focus to the first button.
  SetDlgItemFocus(IDOK);
  return true;
}

// The template's label holds the credits of a short name only. It grows to show each of its lines
// whole, and the box makes room: what frames the label grows with it, what lies below moves down,
// and what is centred in the box stays centred.
void CAboutDlg::FitCredits() {
  const int credits = GetChildOfDlgItem(res::IDC_CREDITS);
  if (credits < 0) return;
  const gdi::RECT before = GetChildRect(credits);
  const gdi::SIZE needed = GetDlgItemIdealSize(res::IDC_CREDITS);
  const int dx = std::max(0, needed.cx - (before.right - before.left));
  const int dy = std::max(0, needed.cy - (before.bottom - before.top));
  if (dx == 0 && dy == 0) return;

  const gdi::RECT client = GetClientRect();
  const int centre = client.right / 2;
  for (int child = 0; child < GetChildCount(); ++child) {
    if (child == credits) continue;
    gdi::RECT place = GetChildRect(child);
    if (Contains(place, before)) {
      place.right += dx;
      place.bottom += dy;
    } else if (place.top >= before.bottom) {
      place = Moved(place, 0, dy);
      if (std::abs(CentreX(place) - centre) <= 1) place = Moved(place, dx / 2, 0);
    }
    MoveChild(child, place);
  }
  MoveChild(credits, gdi::RECT{before.left, before.top, before.right + dx, before.bottom + dy});
  SetClientSize(client.right + dx, client.bottom + dy);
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
