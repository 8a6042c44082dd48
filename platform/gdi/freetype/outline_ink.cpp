/*
 * Measures the area a glyph outline encloses, without rasterising it. FreeType walks the contours
 * and calls back for each move, line and curve; the callbacks share one running sum and the
 * current point, so each must leave that point at its segment's end for the next.
 */
#include "platform/gdi/freetype/outline_ink.h"

#include <cmath>

namespace rf::gdi {

namespace {

// Twice the signed area swept from the origin, summed segment by segment (Green's theorem).
struct AreaSum {
  FT_Vector last{0, 0};
  double twiceArea = 0;

  void Line(double x0, double y0, double x1, double y1) { twiceArea += x0 * y1 - x1 * y0; }
};

int MoveTo(const FT_Vector* to, void* user) {
  // Adds no area: FreeType closes each contour back to its start before it moves on.
  static_cast<AreaSum*>(user)->last = *to;
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  auto& sum = *static_cast<AreaSum*>(user);
  sum.Line(static_cast<double>(sum.last.x), static_cast<double>(sum.last.y), static_cast<double>(to->x),
           static_cast<double>(to->y));
  sum.last = *to;
  return 0;
}

// A quadratic arc encloses two thirds of its control triangle beyond its chord.
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto& sum = *static_cast<AreaSum*>(user);
  const double x0 = static_cast<double>(sum.last.x), y0 = static_cast<double>(sum.last.y);
  const double cx = static_cast<double>(control->x), cy = static_cast<double>(control->y);
  const double x1 = static_cast<double>(to->x), y1 = static_cast<double>(to->y);
  sum.Line(x0, y0, x1, y1);
  // The cross product is twice the control triangle, signed like the chord's term. From (0,0) by
  // (3,0) to (3,3) it is 9, so 6 is added: an area of 3 out of 4.5.
  sum.twiceArea += 2.0 / 3.0 * ((cx - x0) * (y1 - y0) - (cy - y0) * (x1 - x0));
  sum.last = *to;
  return 0;
}

// Cubic arcs (CFF outlines) are followed in short straight pieces.
int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
  auto& sum = *static_cast<AreaSum*>(user);
  constexpr int kPieces = 16;
  const double x0 = static_cast<double>(sum.last.x), y0 = static_cast<double>(sum.last.y);
  double px = x0, py = y0;
  for (int i = 1; i <= kPieces; ++i) {
    const double t = static_cast<double>(i) / kPieces, u = 1 - t;
    const double x = u * u * u * x0 + 3 * u * u * t * static_cast<double>(control1->x) +
                     3 * u * t * t * static_cast<double>(control2->x) + t * t * t * static_cast<double>(to->x);
    const double y = u * u * u * y0 + 3 * u * u * t * static_cast<double>(control1->y) +
                     3 * u * t * t * static_cast<double>(control2->y) + t * t * t * static_cast<double>(to->y);
    // At the last piece t is 1, so the chain ends exactly on the end point.
    sum.Line(px, py, x, y);
    px = x;
    py = y;
  }
  sum.last = *to;
  return 0;
}

}  // namespace

double OutlineArea(const FT_Outline& outline) {
  // The zero shift and delta pass coordinates through unscaled.
  static const FT_Outline_Funcs kFuncs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
  AreaSum sum;
  FT_Outline copy = outline;
  // A failed walk gives 0, as an empty outline does.
  if (FT_Outline_Decompose(&copy, &kFuncs, &sum) != 0) return 0;
  // The sign depends on the winding direction, which differs between TrueType and PostScript
  // outlines.
  return std::abs(sum.twiceArea) / 2;
}

}  // namespace rf::gdi
