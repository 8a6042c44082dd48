#pragma once
// A dialog template of res/ as the system's in-memory extended dialog template (DLGTEMPLATEEX),
// ready for DialogBoxIndirectParamW and CreateDialogIndirectParamW.
#include "platform/win32/windows_headers.h"

#include <vector>

#include "platform/dialog/templates.h"

namespace rf::win32 {

// The template's bytes, in units of WORD, aligned as the system reads them.
class SystemDialogTemplate {
 public:
  explicit SystemDialogTemplate(const dlg::DialogTemplate& dialog);

  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  std::vector<WORD> words_;
};

// The window styles a control of `kind` and `style` is made with.
DWORD ControlStyle(dlg::ControlKind kind, unsigned style);
DWORD ControlExStyle(dlg::ControlKind kind, unsigned style);

}  // namespace rf::win32
