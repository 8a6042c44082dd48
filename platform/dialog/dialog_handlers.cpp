// What every dialog of the layer does alike, whatever the back end: commands and notifications
// sent in by hand, and the default handling of OK and Cancel.
#include "platform/dialog/dialog.h"

namespace rf {

bool CDialog::SendCommand(int id, int notifyCode) { return OnCommand(id, notifyCode); }

bool CDialog::SendNotify(int id, unsigned code, int delta) { return OnNotify(id, code, delta); }

bool CDialog::SendSysCommand(int command) { return OnSysCommand(command); }

bool CDialog::OnCommand(int id, int /*notifyCode*/) {
  if (id == IDOK) {
    OnOK();
    return true;
  }
  if (id == IDCANCEL) {
    OnCancel();
    return true;
  }
  return false;
}

bool CDialog::OnNotify(int /*id*/, unsigned /*code*/, int /*delta*/) { return false; }

int CDialog::ScalePixels(int pixels) const {
  const long long scaled = static_cast<long long>(pixels) * GetDpi();
  return static_cast<int>((scaled + (scaled < 0 ? -48 : 48)) / 96);  // to the nearest pixel
}

void CDialog::OnOK() { EndDialog(IDOK); }

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

}  // namespace rf
