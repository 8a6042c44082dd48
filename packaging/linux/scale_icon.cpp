// Writes the program's icon at one size for the desktop's icon theme: scale-icon IN OUT SIZE.
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: scale-icon IN.png OUT.png SIZE\n");
    return 2;
  }
  const QImage icon(QString::fromLocal8Bit(argv[1]));
  const int size = std::atoi(argv[3]);
  if (icon.isNull() || size <= 0) {
    std::fprintf(stderr, "scale-icon: cannot read %s or bad size %s\n", argv[1], argv[3]);
    return 1;
  }
  // Whole multiples keep the drawn pixels sharp; other sizes are smoothed.
  const bool whole = size % icon.width() == 0;
  const QImage scaled =
      icon.scaled(size, size, Qt::KeepAspectRatio, whole ? Qt::FastTransformation : Qt::SmoothTransformation);
  return scaled.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
