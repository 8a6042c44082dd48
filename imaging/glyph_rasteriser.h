#pragma once
// One character into the picture of its emoticon: drawn in the current font and colour into
// the glyph square, moved so that its first ink column is column 0, and measured.
#include "font/font_state.h"
#include "platform/gdi/gdi.h"
#include "subset/glyph_colours.h"
#include "subset/glyph_effects.h"

namespace rf {

// What the rasteriser reads besides the emoticon set.
struct GlyphSources {
  const FontState& font;
  const GlyphColours& colours;
  const SlashOption& slash;
  const GlyphEffects* effects = nullptr;  // none when null
};

// The side of the square that a character of the font, with the effects, is drawn in: twice the
// font's height, and room for what the effects add on each side.
int GlyphSquareSide(const GlyphSources& sources);

// The text extent of the character that RenderGlyph last measured on this thread.
const gdi::SIZE& GlyphExtent();

// The square's bitmap header for a side: side x side, 24 bits, rows bottom-up.
gdi::BITMAPINFOHEADER GlyphSquareHeader(int side);

// Draws `c` into the square selected into `dc` and rewrites the header's width, height and
// image size to describe the image at the square's top-left. False when the character was not
// drawn (no ink in its own extent); the header then reads side x side. `set` may be null. With
// effects, the character's extent grows by what they add on each side, and their ink counts as
// the character's (the outline's left edge lands in column 0); a plain character gets none.
bool RenderGlyph(const CharacterColours* set, int side, gdi::BITMAPINFOHEADER& header, char16_t c, gdi::DeviceContext& dc,
                 const GlyphSources& sources);

// 1 + the leftmost column of the extent box that holds ink; 0 when none does.
int FirstInkColumn(const gdi::SIZE& extent, const gdi::DeviceContext& dc);

}  // namespace rf
