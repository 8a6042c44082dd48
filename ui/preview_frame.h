#pragma once
// The preview control: a black frame showing the preview strip's image. Every paint draws the
// image anew from the window's current state, so what it shows is never older than that state.
#include <QFrame>
#include <QImage>
#include <functional>

namespace rf {

class PreviewFrame : public QFrame {
  Q_OBJECT
 public:
  // What the control shows at a size, drawn from the current state; a null image when none can be
  // made, and the control keeps what it shows.
  using ImageSource = std::function<QImage(QSize)>;

  PreviewFrame(ImageSource source, QWidget* parent);
  // Draws the image and shows it now, not at the next paint.
  void Redraw();
  // The image drawn last.
  const QImage& Image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Draw();

  ImageSource source_;
  QImage image_;
  bool drawnForThisPaint_ = false;
};

}  // namespace rf
