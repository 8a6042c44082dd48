#pragma once
// What a dialog or message box ends with; IDOK and IDCANCEL are also the commands of the OK and
// Cancel buttons of the dialog templates.

namespace rf {

enum DialogResult : int {
  IDOK = 1,
  IDCANCEL = 2,
  IDYES = 6,
  IDNO = 7,
};

}  // namespace rf
