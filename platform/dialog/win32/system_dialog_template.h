#pragma once
// A dialog template of res/ as the system's in-memory extended dialog template (DLGTEMPLATEEX),
// ready for DialogBoxIndirectParamW and CreateDialogIndirectParamW.
#include "platform/win32/windows_headers.h"

#include <vector>

#include "platform/dialog/dialog_template.h"

namespace rf::win32 {

// The template's bytes, in units of WORD, aligned as the system reads them.
class SystemDialogTemplate {
 public:
  explicit SystemDialogTemplate(const dlg::DialogTemplate& dialog);

  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  std::vector<WORD> words_;
};

// The id of a label that only names the control after it for screen readers, which name a
// control that has no text of its own by the static text before it. It takes no room.
inline constexpr int kNameLabelId = 0xFFFE;

// Whether the control carries its template name as its own text (a button, whose text the
// system reads as its name) rather than in a label before it.
bool NamedByOwnText(const dlg::ControlTemplate& control);

// The window styles a control of `kind` and `style` is made with.
DWORD ControlStyle(dlg::ControlKind kind, unsigned style);
DWORD ControlExStyle(dlg::ControlKind kind, unsigned style);

}  // namespace rf::win32
