#pragma once
// How far the glyphs of a face reach above and below the baseline, read from the bounding
// boxes that TrueType stores with each glyph, without loading any glyph.
#include <ft2build.h>
#include FT_FREETYPE_H

namespace rf::gdi {

// In font units; zero where the face has no TrueType outlines.
struct DesignExtent {
  int top = 0;     // the highest top
  int bottom = 0;  // the lowest foot, below the baseline
};

// Over the glyphs of the Hangul syllables and of printable ASCII.
DesignExtent FindDesignExtent(FT_Face face);

}  // namespace rf::gdi
