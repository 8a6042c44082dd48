#pragma once
// How much ink a glyph outline holds, measured on the outline itself: its area, which is the
// coverage that a perfect rasteriser would give it. Hinting that collapses a stroke shows as
// rendered ink well below it.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace rf::gdi {

// The outline's area in the square of its own units; contours wound against the outer ones
// count as holes, as the non-zero fill rule draws them.
double OutlineArea(const FT_Outline& outline);

}  // namespace rf::gdi
