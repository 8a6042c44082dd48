// The style controls of the main window: size, smoothing, bold, italic, letter spacing and
// character width of the current font.
#include <cmath>
#include <string>

#include "font/font_settings.h"
#include "platform/dialog/font_points.h"
#include "res/resource_ids.h"
#include "ui/runeface_dlg.h"

namespace rf {

namespace {

// A size entry: the pixel size, then the points in parentheses, "12 (9pt)".
std::u16string SizeEntry(int pixels) {
  const std::string entry = std::to_string(pixels) + " (" + std::to_string(dlg::PointsOfPixelSize(pixels)) + "pt)";
  return std::u16string(entry.begin(), entry.end());
}

// The leading number of a size entry; 0 when it does not start with one.
int PixelsOfEntry(std::u16string_view entry) {
  // Without a space, find returns npos and substr takes the whole entry, so "12" reads the same as
  // "12 (9pt)".
  const std::u16string_view number = entry.substr(0, entry.find(u' '));
  // Nine digits reach 999999999 at most, which fits a 32-bit int; a tenth could overflow it.
  if (number.empty() || number.size() > 9) return 0;
  int pixels = 0;
  for (const char16_t digit : number) {
    if (digit < u'0' || digit > u'9') return 0;
    pixels = pixels * 10 + (digit - u'0');
  }
  return pixels;
}

std::u16string NumberText(int number) {
  const std::string text = std::to_string(number);
  return std::u16string(text.begin(), text.end());
}

// The character width beside its spin: the pixels, or "기본" while the font keeps its own width
// (0); the description holds it negative like the height.
std::u16string CharWidthText(const gdi::LOGFONTW& logFont) {
  return logFont.lfWidth == 0 ? std::u16string(u"기본") : NumberText(std::abs(logFont.lfWidth));
}

}  // namespace

void CRunefaceDlg::FillStyleLists() {
  if (m_comboSize != nullptr) {
    for (int p = kSmallestPixelSize; p <= kLargestPixelSize; ++p) {
      m_comboSize->AddString(SizeEntry(p));
    }
  }
  if (m_comboSmoothing != nullptr) {
    for (const SmoothingMode& smoothing : kSmoothingModes) {
      m_comboSmoothing->SetItemData(m_comboSmoothing->AddString(smoothing.listText), smoothing.quality);
    }
  }
}

void CRunefaceDlg::RefreshFontControls() {
  const gdi::LOGFONTW& logFont = m_pGlyphs->font.LogFont();
  SetDlgItemText(res::IDC_FACE_NAME, m_pGlyphs->font.ShownFaceName());
  if (m_comboSize != nullptr) {
    const int pixels = std::abs(logFont.lfHeight);
    m_comboSize->SetCurSel(pixels >= kSmallestPixelSize && pixels <= kLargestPixelSize ? pixels - kSmallestPixelSize : -1);
  }
  if (m_comboSmoothing != nullptr) m_comboSmoothing->SetCurSel(static_cast<int>(SmoothingIndexOf(logFont.lfQuality)));
  CheckDlgButton(res::IDC_BOLD, logFont.lfWeight == FW_BOLD);
  CheckDlgButton(res::IDC_ITALIC, logFont.lfItalic == 1);
  SetDlgItemText(res::IDC_LETTER_SPACING_VALUE, NumberText(m_pGlyphs->font.LetterSpacing()));
  SetDlgItemText(res::IDC_CHAR_WIDTH_VALUE, CharWidthText(logFont));
  DrawPreview();
}

// Stores the control's new value in the font. OnCommand invalidates the preview after this
// returns, on the early returns as well.
void CRunefaceDlg::OnStyleCommand(int id, int notifyCode) {
  FontState& font = m_pGlyphs->font;
  switch (id) {
    case res::IDC_BOLD:
    case res::IDC_ITALIC: {
      if (notifyCode != BN_CLICKED) return;
      if (!HasDlgItem(id)) return;
      if (id == res::IDC_BOLD) {
        font.SetBold(IsDlgButtonChecked(id));
      } else {
        font.SetItalic(IsDlgButtonChecked(id));
      }
      return;
    }
    case res::IDC_SMOOTHING: {
      // The selection is tested before its item data is read, since GetCurSel is negative when
      // nothing is selected.
      if (notifyCode != CBN_SELENDOK || m_comboSmoothing == nullptr || m_comboSmoothing->GetCurSel() < 0) return;
      font.SetQuality(static_cast<gdi::BYTE>(m_comboSmoothing->GetItemData(m_comboSmoothing->GetCurSel())));
      return;
    }
    case res::IDC_FONT_SIZE: {
      if (notifyCode != CBN_SELENDOK || m_comboSize == nullptr || m_comboSize->GetCurSel() < 0) return;
      // The entry's leading number is the pixel size.
      const int pixels = PixelsOfEntry(m_comboSize->GetLBText(m_comboSize->GetCurSel()));
      // Zero means the entry had no leading number; the font then keeps its size.
      if (pixels <= 0) return;
      font.SetPixelSize(pixels);
      return;
    }
    default:
      return;
  }
}

bool CRunefaceDlg::OnNotify(int id, unsigned code, int delta) {
  if (code == UDN_DELTAPOS && (id == res::IDC_LETTER_SPACING || id == res::IDC_CHAR_WIDTH)) {
    OnSpin(id, delta);
  }
  return CDialog::OnNotify(id, code, delta);
}

void CRunefaceDlg::OnSpin(int id, int delta) {
  // Only the direction counts: a delta of 5 moves one step, the same as a delta of 1.
  const int step = delta > 0 ? 1 : -1;
  // OnNotify lets just two controls through, so the other branch is the character width.
  if (id == res::IDC_LETTER_SPACING) {
    m_pGlyphs->font.StepLetterSpacing(step);
  } else {
    m_pGlyphs->font.StepCharWidth(step);
  }
}

}  // namespace rf
