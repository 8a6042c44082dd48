/*
 * Edits the caller's glyph effects live through a modal dialog. The colours being edited are kept
 * in editing_, while the widths are read from the two lists; Shown joins them, Follow compares the
 * result with the caller's effects, and Give stores a difference and runs the callback. Run keeps
 * a copy from before the dialog and gives it back unless the dialog ended with IDOK.
 */
#include "ui/effects_dlg.h"

#include <string>
#include <utility>

#include "platform/dialog/combo_box.h"
#include "platform/dialog/notify_codes.h"
#include "res/resource_ids.h"
#include "res/dialog_templates.h"

namespace rf {

namespace {

// The rows of a width list: none, then 1 to 3 pixels; a row's number is its width.
void FillWidths(CDialog& dialog, int id) {
  CComboBox list(dialog, id);
  list.AddString(u"없음");
  // Builds a single digit, so kLargestEffect must stay below 10.
  for (int width = 1; width <= kLargestEffect; ++width)
    list.AddString(std::u16string(1, static_cast<char16_t>(u'0' + width)) + u" px");
}

int WidthOf(CDialog& dialog, int id) {
  const int row = CComboBox(dialog, id).GetCurSel();
  return IsEffectWidth(row) ? row : 0;
}

}  // namespace

CEffectsDlg::CEffectsDlg(GlyphEffects& effects, CommonDialogs& dialogs, std::function<void()> changed, CDialog* parent)
    : CDialog(res::DialogTemplateOf(res::IDD_EFFECTS), parent),
      effects_(effects),
      dialogs_(dialogs),
      changed_(std::move(changed)),
      editing_(effects) {}

int CEffectsDlg::Run() {
  // A copy, not a reference, because effects_ changes while DoModal runs.
  const GlyphEffects before = effects_;
  const int result = DoModal();
  if (result != IDOK && !(effects_ == before)) Give(before);
  return result;
}

bool CEffectsDlg::OnInitDialog() {
  // The lists need their rows before Show can select one.
  FillWidths(*this, res::IDC_OUTLINE_WIDTH);
  FillWidths(*this, res::IDC_SHADOW_WIDTH);
  Show(effects_);
  return true;
}

GlyphEffects CEffectsDlg::Shown() {
  // Only the colours of editing_ count here; its widths may be out of date, as picking a row does
  // not write to it.
  GlyphEffects shown = editing_;
  shown.outline = WidthOf(*this, res::IDC_OUTLINE_WIDTH);
  shown.shadow = WidthOf(*this, res::IDC_SHADOW_WIDTH);
  return shown;
}

// Only updates the dialog; a caller that wants the glyphs to change calls Follow afterwards.
void CEffectsDlg::Show(const GlyphEffects& effects) {
  editing_ = effects;
  CComboBox(*this, res::IDC_OUTLINE_WIDTH).SetCurSel(IsEffectWidth(effects.outline) ? effects.outline : 0);
  CComboBox(*this, res::IDC_SHADOW_WIDTH).SetCurSel(IsEffectWidth(effects.shadow) ? effects.shadow : 0);
  PaintSwatches();
}

void CEffectsDlg::PaintSwatches() {
  SetDlgItemColours(res::IDC_OUTLINE_SWATCH, gdi::kBlack, editing_.outlineColour);
  SetDlgItemColours(res::IDC_SHADOW_SWATCH, gdi::kBlack, editing_.shadowColour);
}

// The reference is to a colour inside editing_, so the assignment is what lets Follow see the
// change.
void CEffectsDlg::ChooseColour(gdi::COLORREF& colour) {
  if (const auto chosen = dialogs_.ChooseColour(colour)) {
    colour = *chosen;
    PaintSwatches();
    Follow();
  }
}

bool CEffectsDlg::OnCommand(int id, int notifyCode) {
  switch (id) {
    case res::IDC_OUTLINE_COLOUR:
      ChooseColour(editing_.outlineColour);
      return true;
    case res::IDC_SHADOW_COLOUR:
      ChooseColour(editing_.shadowColour);
      return true;
    case res::IDC_EFFECTS_RESET:
      Show(NoEffects());
      Follow();
      return true;
    case res::IDC_OUTLINE_WIDTH:
    case res::IDC_SHADOW_WIDTH:
      if (notifyCode == CBN_SELENDOK) Follow();
      return true;
    default:
      return CDialog::OnCommand(id, notifyCode);
  }
}

void CEffectsDlg::OnOK() {
  // Takes over whatever the lists show before the dialog closes; nothing is reported if it was
  // passed on already.
  Follow();
  CDialog::OnOK();
}

void CEffectsDlg::Follow() {
  const GlyphEffects shown = Shown();
  if (!(shown == effects_)) Give(shown);
}

void CEffectsDlg::Give(const GlyphEffects& effects) {
  // Stored first, so that the callback draws with the new effects.
  effects_ = effects;
  if (changed_) changed_();
}

}  // namespace rf
