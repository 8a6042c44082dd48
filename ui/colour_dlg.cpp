/*
 * Shows a popup that changes the caller's glyph colours in place, either to one chosen colour or
 * to those of a palette file. ShowPopup measures and places the window for the current palette,
 * and the swatches are painted from that same palette. Choosing a colour or loading a file first
 * hides the popup, then changes the settings and reports through coloursChanged; backing out of
 * either dialog changes no colour. The objects that Context refers to must outlive the dialog.
 */
#include "ui/colour_dlg.h"

#include "look/palette_file.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "ui/popup_frame.h"

namespace rf {

namespace {

constexpr int kPopupWidth = 207;
constexpr int kSwatchesPerRow = 16;
constexpr int kSwatchPitch = 12;
constexpr int kSwatchSide = 11;

}  // namespace

CColorDlg::CColorDlg(Context context, CDialog* parent)
    : CDialog(res::DialogTemplateOf(res::IDD_COLOR), parent), m_colours(context.colours), context_(std::move(context)) {}

bool CColorDlg::PaintSwatches(gdi::DeviceContext& dc, int width, int height) const {
  if (!m_colours.RandomPalette()) return true;  // the popup's own background
  // The pitch follows the window's DPI; a one-pixel white line stays between the swatches.
  const int pitch = ScalePixels(kSwatchPitch);
  // The gap is 12 - 11 = 1 pixel and is not scaled: a pitch of 12 gives swatches of 11, a pitch of
  // 18 gives 17.
  const int side = pitch - (kSwatchPitch - kSwatchSide);
  gdi::SetDCBrushColor(dc, gdi::kWhite);
  gdi::FillRect(dc, gdi::RECT{0, 0, width, height});
  for (std::size_t i = 0; i < m_colours.Palette().size(); ++i) {
    // At a pitch of 12, colour 17 is in column 1 of row 1, so it starts at 13, 13. The added 1
    // leaves the white line at the left and top edges.
    const int x = pitch * static_cast<int>(i % kSwatchesPerRow) + 1;
    const int y = pitch * static_cast<int>(i / kSwatchesPerRow) + 1;
    gdi::SetDCBrushColor(dc, m_colours.Palette()[i]);
    gdi::FillRect(dc, gdi::RECT{x, y, x + side, y + side});
  }
  return true;
}

bool CColorDlg::OnInitDialog() {
  m_brush = m_colours.Colour();
  SetDlgItemPaint(res::IDC_PALETTE_SWATCHES,
                  [this](gdi::DeviceContext& dc, int width, int height) { return PaintSwatches(dc, width, height); });
  // A popup has no caption; its frame sets it off from the window below.
  SetBackgroundPaint([](gdi::DeviceContext& dc, int width, int height) {
    DrawPopupFrame(dc, gdi::RECT{0, 0, width, height});
    return true;
  });
  for (const int link : {res::IDC_PALETTE_LOAD, res::IDC_PALETTE_CHOOSE}) SetDlgItemCursor(link, Cursor::Hand);
  return true;
}

// Measured in unscaled pixels: 16 colours give 12, 17 give 24. An empty palette needs its own
// case, because (0 - 1) / 16 rounds to 0 and would count one row.
int CColorDlg::SwatchAreaHeight() const {
  const int n = static_cast<int>(m_colours.Palette().size());
  return n > 0 ? kSwatchPitch * ((n - 1) / kSwatchesPerRow + 1) : 0;
}

void CColorDlg::PlacePopup() {
  const gdi::RECT swatch = context_.swatchOnScreen ? context_.swatchOnScreen() : gdi::RECT{};
  // Placed first: the popup takes the DPI of the monitor it is on, and its measures are pixels
  // at 96 dots per inch scaled to that DPI.
  MoveWindow(swatch.left, swatch.bottom);
  // Rows are counted first and then multiplied by the scaled pitch, as PaintSwatches does; scaling
  // the whole height could round differently and cut off or add pixels.
  const int rows = SwatchAreaHeight() / kSwatchPitch;
  const int h = rows * ScalePixels(kSwatchPitch);
  const auto px = [this](int pixels) { return ScalePixels(pixels); };
  SetClientSize(px(kPopupWidth), h + px(40));
  // The extra pixel in the width closes the last column with a white line.
  MoveDlgItem(res::IDC_PALETTE_SWATCHES, gdi::RECT{px(5), px(5), px(5) + kSwatchesPerRow * px(kSwatchPitch) + 1, px(5) + h});
  const int linkTop = h + px(10);
  MoveDlgItem(res::IDC_PALETTE_LOAD, gdi::RECT{px(5), linkTop, px(5) + px(81), linkTop + px(22)});
  MoveDlgItem(res::IDC_PALETTE_CHOOSE, gdi::RECT{px(105), linkTop, px(105) + px(92), linkTop + px(22)});
}

// Placed anew at each showing, since the palette's size and the swatch's position may have
// changed, and before it becomes visible.
void CColorDlg::ShowPopup() {
  PlacePopup();
  ShowWindow(true);
  SetDlgItemFocus(res::IDC_PALETTE_LOAD);
}

// Hides the window without calling the base class, so the same popup can be shown again.
void CColorDlg::OnCancel() {
  ShowWindow(false);
  if (context_.cancelled) context_.cancelled();
}

bool CColorDlg::OnCommand(int id, int notifyCode) {
  if (id == res::IDC_PALETTE_LOAD && notifyCode == STN_CLICKED) LoadPalette();
  if (id == res::IDC_PALETTE_CHOOSE && notifyCode == STN_CLICKED) ChooseColour();
  return CDialog::OnCommand(id, notifyCode);
}

void CColorDlg::ChooseColour() {
  ShowWindow(false);  // the chooser takes the activation, and the popup goes as it loses it
  const auto chosen = context_.dialogs.ChooseColour(m_colours.Colour());
  if (!chosen) return;
  m_colours.UseColour(*chosen);
  // Set before the callback, so that code run by it finds the brush and the settings in step.
  m_brush = *chosen;
  if (context_.coloursChanged) context_.coloursChanged();
  Invalidate();
}

bool CColorDlg::LoadPalette() {
  ShowWindow(false);
  const auto chosen =
      context_.dialogs.OpenFile(kPaletteFileFilter, context_.firstPaletteFile ? context_.firstFolder : std::filesystem::path());
  if (!chosen) return false;
  // Cleared as soon as a file is picked, even if it then proves unreadable; from then on the
  // dialog is given an empty folder path.
  context_.firstPaletteFile = false;
  if (!LoadPaletteFile(*chosen, m_colours)) {
    context_.messages.Show(PaletteUnreadableMessage(*chosen), MB_ICONWARNING | MB_OK);
    return false;
  }
  if (context_.coloursChanged) context_.coloursChanged();
  return true;
}

}  // namespace rf
