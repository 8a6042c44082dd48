#pragma once
// The effects dialog: an outline of none to three pixels and a shadow of none to three pixels,
// each in a colour chosen with the system's colour dialog. 확인 makes them the glyphs', 취소
// leaves those as they were, 초기화 sets the dialog back to no effect.
#include "platform/common_dialogs.h"
#include "platform/dialog/dialog.h"
#include "subset/glyph_effects.h"

namespace rf {

class CEffectsDlg : public CDialog {
 public:
  CEffectsDlg(GlyphEffects& effects, CommonDialogs& dialogs, CDialog* parent = nullptr);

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

  GlyphEffects& effects_;
  CommonDialogs& dialogs_;
  GlyphEffects editing_;
};

}  // namespace rf
