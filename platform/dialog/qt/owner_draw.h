#pragma once
// Owner drawing on Qt: a widget whose every paint draws through a PaintHandler into a drawing-layer
// context of its size, and shows the bitmap that results.
#include <QImage>
#include <QObject>

#include "platform/dialog/dialog.h"

class QWidget;

namespace rf {

class OwnerDraw : public QObject {
  Q_OBJECT
 public:
  // Draws `widget` through `paint` from now on; belongs to the widget.
  OwnerDraw(QWidget& widget, PaintHandler paint);

  // Draws now and shows the drawing at once, visible or not yet.
  void Redraw();
  // What the widget shows: the bitmap drawn last.
  const QImage& Image() const { return image_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Draw();

  QWidget& widget_;
  PaintHandler paint_;
  QImage image_;
  bool drawnForThisPaint_ = false;
};

// The owner drawing of `widget`; null when it draws as usual.
OwnerDraw* OwnerDrawOf(const QWidget& widget);

}  // namespace rf
