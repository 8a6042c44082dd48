/*
 * Takes over a widget's painting through an event filter: on a paint event the handler draws into
 * a memory bitmap, which is converted to a QImage and painted in place of the widget's own look.
 * The last good image is kept, so a drawing that fails, or that the handler answers with false,
 * leaves the earlier picture on show. Redraw() draws first and then forces a paint, with a flag
 * that keeps the filter from drawing a second time.
 */
#include "platform/dialog/qt/owner_draw.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <vector>

namespace rf {

namespace {

// The context's bitmap as an image, top row first.
QImage ImageOf(const gdi::DeviceContext& dc, const gdi::Bitmap& bitmap, int width, int height) {
  gdi::BITMAPINFOHEADER format;
  format.biWidth = width;
  format.biHeight = height;
  const std::size_t stride = gdi::Stride24(width);
  std::vector<std::uint8_t> bits(stride * static_cast<std::size_t>(height));
  if (gdi::GetDIBits(dc, bitmap, 0, static_cast<unsigned>(height), bits, format, DIB_RGB_COLORS) != height) return {};
  QImage image(width, height, QImage::Format_RGB888);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from = bits.data() + stride * static_cast<std::size_t>(height - 1 - y);  // bottom-up
    std::uint8_t* to = image.scanLine(y);
    for (int x = 0; x < width; ++x) {
      // The bitmap's bytes run blue, green, red and Format_RGB888 wants red first, so the outer
      // two change places.
      to[3 * x] = from[3 * x + 2];
      to[3 * x + 1] = from[3 * x + 1];
      to[3 * x + 2] = from[3 * x];
    }
  }
  return image;
}

gdi::COLORREF ToColorRef(const QColor& colour) {
  // Red takes the lowest byte: red 255, green 128, blue 0 gives 0x0080FF.
  return static_cast<gdi::COLORREF>(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

}  // namespace

OwnerDraw::OwnerDraw(QWidget& widget, PaintHandler paint) : QObject(&widget), widget_(widget), paint_(std::move(paint)) {
  setObjectName(QStringLiteral("rf-owner-draw"));
  widget_.installEventFilter(this);
  widget_.update();
}

OwnerDraw* OwnerDrawOf(const QWidget& widget) {
  // Direct children only, since a nested widget may have an owner drawing of its own.
  return widget.findChild<OwnerDraw*>(QStringLiteral("rf-owner-draw"), Qt::FindDirectChildrenOnly);
}

void OwnerDraw::Draw() {
  const int width = widget_.width();
  const int height = widget_.height();
  const gdi::DcHandle dc = gdi::CreateCompatibleDC();
  const gdi::BitmapHandle bitmap = gdi::CreateCompatibleBitmap(*dc, width, height);
  if (!bitmap) return;
  gdi::SelectObject(*dc, bitmap.get());
  // The control's background first, then the context's brush as a fresh context has it.
  gdi::SetDCBrushColor(*dc, ToColorRef(widget_.palette().color(widget_.backgroundRole())));
  gdi::FillRect(*dc, gdi::RECT{0, 0, width, height});
  gdi::SetDCBrushColor(*dc, gdi::kWhite);
  if (!paint_(*dc, width, height)) return;
  if (QImage drawn = ImageOf(*dc, *bitmap, width, height); !drawn.isNull()) image_ = std::move(drawn);
}

void OwnerDraw::Redraw() {
  Draw();
  // repaint() paints at once, so nothing can change between this drawing and that paint.
  drawnForThisPaint_ = true;
  // A hidden widget gets no paint event from this call, but image_ already holds the new drawing;
  // clearing the flag afterwards makes the next paint draw afresh.
  widget_.repaint();
  drawnForThisPaint_ = false;
}

bool OwnerDraw::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &widget_ || event->type() != QEvent::Paint) return QObject::eventFilter(watched, event);
  if (!drawnForThisPaint_) Draw();
  QPainter painter(&widget_);
  if (!image_.isNull()) painter.drawImage(0, 0, image_);
  return true;  // the bitmap is all the control shows
}

}  // namespace rf
