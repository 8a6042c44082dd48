#include "ui/colour_dlg.h"

#include <QPainter>
#include <qdrawutil.h>

#include "platform/qt/controls.h"
#include "res/resource_ids.h"
#include "subset/palette_file.h"

namespace rf {

namespace {

constexpr int kPopupWidth = 207;
constexpr int kSwatchesPerRow = 16;
constexpr int kSwatchPitch = 12;
constexpr int kSwatchSide = 11;

QColor ToQColor(COLORREF colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

// The palette's colours as swatches, 16 to a row, on white.
class SwatchArea : public QWidget {
 public:
  SwatchArea(const GlyphColours& colours, QWidget* parent) : QWidget(parent), colours_(colours) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!colours_.m_randomPalette) return;
    // Built off-screen and copied in one step.
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (std::size_t i = 0; i < colours_.m_palette.size(); ++i) {
      const int x = kSwatchPitch * static_cast<int>(i % kSwatchesPerRow) + 1;
      const int y = kSwatchPitch * static_cast<int>(i / kSwatchesPerRow) + 1;
      painter.fillRect(x, y, kSwatchSide, kSwatchSide, ToQColor(colours_.m_palette[i]));
    }
    painter.end();
    QPainter(this).drawImage(0, 0, image);
  }

 private:
  const GlyphColours& colours_;
};

}  // namespace

CColorDlg::CColorDlg(Context context, QWidget* parent)
    : CDialog(res::IDD_COLOR, parent), m_colours(context.colours), context_(std::move(context)) {}

QWidget* CColorDlg::CreateCustomControl(const res::ControlTemplate& control, QWidget* parent) {
  if (control.id == res::IDC_PALETTE_SWATCHES) return new SwatchArea(m_colours, parent);
  return nullptr;
}

void CColorDlg::paintEvent(QPaintEvent* event) {
  CDialog::paintEvent(event);
  // A popup has no caption; its frame sets it off from the window below.
  QPainter painter(this);
  qDrawWinPanel(&painter, rect(), palette(), false);
}

bool CColorDlg::OnInitDialog() {
  m_brush = ToQColor(m_colours.m_colour);
  for (const int link : {res::IDC_PALETTE_LOAD, res::IDC_PALETTE_CHOOSE}) {
    if (QWidget* widget = GetDlgItem(link)) widget->setCursor(Qt::PointingHandCursor);
  }
  return true;
}

int CColorDlg::SwatchAreaHeight() const {
  const int n = static_cast<int>(m_colours.m_palette.size());
  return n > 0 ? kSwatchPitch * ((n - 1) / kSwatchesPerRow + 1) : 0;
}

void CColorDlg::PlacePopup() {
  const int h = SwatchAreaHeight();
  const QRect swatch = context_.swatchOnScreen ? context_.swatchOnScreen() : QRect();
  Client()->setFixedSize(kPopupWidth, h + 40);
  setFixedSize(kPopupWidth, h + 40);
  move(swatch.left(), swatch.bottom() + 1);
  if (QWidget* area = GetDlgItem(res::IDC_PALETTE_SWATCHES)) area->setGeometry(5, 5, 193, h);
  if (QWidget* load = GetDlgItem(res::IDC_PALETTE_LOAD)) load->setGeometry(5, h + 10, 81, 22);
  if (QWidget* choose = GetDlgItem(res::IDC_PALETTE_CHOOSE)) choose->setGeometry(105, h + 10, 92, 22);
}

void CColorDlg::ShowPopup() {
  PlacePopup();
  show();
  raise();
}

bool CColorDlg::OnCommand(int id, int notifyCode) {
  if (id == res::IDC_PALETTE_LOAD && notifyCode == STN_CLICKED) LoadPalette();
  if (id == res::IDC_PALETTE_CHOOSE && notifyCode == STN_CLICKED) ChooseColour();
  return CDialog::OnCommand(id, notifyCode);
}

void CColorDlg::ChooseColour() {
  hide();  // the chooser takes the activation, and the popup goes as it loses it
  const auto chosen = context_.dialogs.ChooseColour(m_colours.m_colour);
  if (!chosen) return;
  m_colours.m_colour = *chosen;
  m_brush = ToQColor(*chosen);
  m_colours.m_palette.clear();
  m_colours.m_randomPalette = false;
  if (context_.coloursChanged) context_.coloursChanged();
  update();
}

bool CColorDlg::LoadPalette() {
  hide();
  const auto chosen =
      context_.dialogs.OpenFile(kPaletteFileFilter, context_.firstPaletteFile ? context_.programFolder : std::filesystem::path());
  if (!chosen) return false;
  context_.firstPaletteFile = false;
  if (!LoadPaletteFile(*chosen, m_colours)) {
    context_.messages.Show(kPaletteUnreadable, MB_ICONWARNING | MB_OK);
    return false;
  }
  m_colours.m_randomPalette = true;
  if (context_.coloursChanged) context_.coloursChanged();
  return true;
}

}  // namespace rf
