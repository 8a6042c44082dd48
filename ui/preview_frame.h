#pragma once
// The preview control: a black frame showing the preview strip's image.
#include <QFrame>
#include <QImage>

namespace rf {

class PreviewFrame : public QFrame {
  Q_OBJECT
 public:
  explicit PreviewFrame(QWidget* parent);
  void SetImage(QImage image);
  const QImage& Image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
};

}  // namespace rf
