#pragma once
// One character into the picture of its emoticon: drawn in the current font and colour into
// the glyph square, moved so that its first ink column is column 0, and measured.
#include <string_view>
#include <vector>

#include "font/font_state.h"
#include "look/glyph_colours.h"
#include "look/glyph_effects.h"
#include "platform/gdi/gdi.h"

namespace rf {

// What the rasteriser reads besides the emoticon set.
struct GlyphSources {
  const FontState& font;
  const GlyphColours& colours;
  const SlashOption& slash;
  const GlyphEffects* effects = nullptr;  // none when null
};

// The side of the font's own glyph square: twice the font's height.
int FontSquareSide(const FontState& font);

// The surface a character is drawn in, width x height pixels. A side makes a square.
struct GlyphSquare {
  constexpr GlyphSquare(int side) : width(side), height(side) {}
  constexpr GlyphSquare(int width, int height) : width(width), height(height) {}
  bool operator==(const GlyphSquare&) const = default;
  int width;
  int height;
};

// The one square in which RenderGlyph draws each of `characters` whole with these sources: the
// font's own square wherever that holds them, wider or taller only where a character would be
// cut (a large character width, a negative letter spacing, the effects at a small size, the
// plain font's characters at a small size).
GlyphSquare GlyphSquareFor(const GlyphSources& sources, std::u16string_view characters);
// Whether `square` holds `c` as GlyphSquareFor would have it held (drawn in `dc`, which keeps its
// font): when it holds every character of a subset, and is the font's own square, it is the
// square GlyphSquareFor makes for that subset.
bool SquareHolds(const GlyphSquare& square, const GlyphSources& sources, char16_t c, gdi::DeviceContext& dc);

// The effects that `c` is drawn with: none for a plain character (a space, an excluded "/").
GlyphEffects EffectsOf(char16_t c, const GlyphSources& sources);

// Which face draws each of `characters`: the current font's own, its fallback face (the
// setting's), or neither. A plain character is drawn by the plain font, and counts as its own.
std::vector<gdi::UnitFace> FacesOf(const GlyphSources& sources, std::u16string_view characters);

// The square's bitmap header: width x height, 24 bits, rows bottom-up.
gdi::BITMAPINFOHEADER GlyphSquareHeader(const GlyphSquare& square);

// Draws `c` into the square selected into `dc` and rewrites the header's width, height and
// image size to describe the image at the square's top-left. False when the character was not
// drawn (no ink in its own extent); the header then reads the square's size. `set` may be null. With
// effects, the character's extent grows by what they add on each side, and their ink counts as
// the character's (the outline's left edge lands in column 0); a plain character gets none.
bool RenderGlyph(const CharacterColours* set, const GlyphSquare& square, gdi::BITMAPINFOHEADER& header, char16_t c,
                 gdi::DeviceContext& dc, const GlyphSources& sources);

// 1 + the leftmost column of the extent box that holds ink; 0 when none does.
int FirstInkColumn(const gdi::SIZE& extent, const gdi::DeviceContext& dc);

}  // namespace rf
