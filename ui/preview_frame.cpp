#include "ui/preview_frame.h"

#include <QPainter>

namespace rf {

PreviewFrame::PreviewFrame(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);
}

void PreviewFrame::SetImage(QImage image) {
  image_ = std::move(image);
  repaint();  // drawn now, not at the next paint
}

void PreviewFrame::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(this);
    if (!image_.isNull()) painter.drawImage(0, 0, image_);
  }
  QFrame::paintEvent(event);  // the black frame over the image's edge
}

}  // namespace rf
