#include "ui/preview_frame.h"

#include <QPainter>

namespace rf {

PreviewFrame::PreviewFrame(ImageSource source, QWidget* parent) : QFrame(parent), source_(std::move(source)) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);
}

void PreviewFrame::Draw() {
  if (QImage drawn = source_(size()); !drawn.isNull()) image_ = std::move(drawn);
}

void PreviewFrame::Redraw() {
  Draw();
  // repaint() paints at once, so nothing can change between this drawing and that paint.
  drawnForThisPaint_ = true;
  repaint();
  drawnForThisPaint_ = false;
}

void PreviewFrame::paintEvent(QPaintEvent* event) {
  if (!drawnForThisPaint_) Draw();
  {
    QPainter painter(this);
    if (!image_.isNull()) painter.drawImage(0, 0, image_);
  }
  QFrame::paintEvent(event);  // the black frame over the image's edge
}

}  // namespace rf
