#pragma once
// Points and pixels of a font size as the program counts them everywhere: 100 pixels to 72
// points, whatever the screen's DPI (the size list shows "12 (9pt)"); the system's font dialog is
// handed and read in these points.
#include <cmath>

namespace rf::dlg {

// The points of a pixel size: p ÷ 100 × 72 in double precision, kept in single precision,
// rounded up.
inline int PointsOfPixelSize(int pixels) {
  const float points = static_cast<float>(pixels / 100.0 * 72.0);
  return static_cast<int>(std::ceil(points));
}

// The smallest pixel size that shows `points`; every whole number of points has one, since a
// pixel more adds less than a point.
inline int PixelSizeOfPoints(int points) {
  int pixels = points > 1 ? (points - 1) * 100 / 72 : 0;
  while (PointsOfPixelSize(pixels) < points) ++pixels;
  return pixels;
}

}  // namespace rf::dlg
