#pragma once
// How much ink a glyph outline holds, measured on the outline itself: its area in pixels times
// 255, the coverage that a perfect rasteriser would give it. Hinting that collapses a stroke
// shows as rendered ink well below this.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace rf::gdi {

// The outline's area (26.6 coordinates) in coverage units; contours wound against the outer
// ones count as holes, as the non-zero fill rule draws them.
double OutlineInk(const FT_Outline& outline);

}  // namespace rf::gdi
