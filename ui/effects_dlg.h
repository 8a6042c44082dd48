#pragma once
// The effects dialog: an outline of none to three pixels and a shadow of none to three pixels,
// each in a colour chosen with the system's colour dialog. The glyphs' effects follow the dialog
// while it is open, so that the preview shows each change at once; 확인 keeps them, 취소 (Esc, the
// close box, any end but 확인) gives them back as they were. 초기화 sets the dialog back to no
// effect.
#include <functional>

#include "look/glyph_effects.h"
#include "platform/common_dialogs.h"
#include "platform/dialog/dialog.h"

namespace rf {

class CEffectsDlg : public CDialog {
 public:
  // `changed` runs after every change of the glyphs' effects, those that 취소 makes too; it may
  // be empty.
  CEffectsDlg(GlyphEffects& effects, CommonDialogs& dialogs, std::function<void()> changed = {}, CDialog* parent = nullptr);

  // Runs the dialog modally and returns how it ended; unless with IDOK, the glyphs' effects are
  // as they were when it opened.
  int Run();

  // What the dialog shows now.
  GlyphEffects Shown();

 protected:
  bool OnInitDialog() override;
  bool OnCommand(int id, int notifyCode) override;
  void OnOK() override;

 private:
  void Show(const GlyphEffects& effects);
  void PaintSwatches();
  void ChooseColour(gdi::COLORREF& colour);
  // Makes what the dialog shows the glyphs' effects and tells.
  void Follow();
  void Give(const GlyphEffects& effects);

  GlyphEffects& effects_;
  CommonDialogs& dialogs_;
  std::function<void()> changed_;
  GlyphEffects editing_;
};

}  // namespace rf
