#pragma once
// The objects behind the drawing layer's handles.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/gdi/freetype/font_library.h"
#include "platform/gdi/gdi_types.h"

namespace rf::gdi {

// A face at one size, with its own FreeType size object so that fonts of one face at
// different sizes do not disturb each other, and the style it makes up for the glyphs it draws.
class SizedFace {
 public:
  SizedFace(const FaceMatch& match, int ppem);
  ~SizedFace();
  SizedFace(const SizedFace&) = delete;
  SizedFace& operator=(const SizedFace&) = delete;

  bool valid() const { return size_ != nullptr; }
  // Makes this size the face's current one; call before loading a glyph.
  FT_Face Activate() const;
  const Face& face() const { return *face_; }
  // Whether this face's glyphs are emboldened or slanted because its family has no such face.
  bool SyntheticBold() const { return syntheticBold_; }
  bool SyntheticItalic() const { return syntheticItalic_; }

 private:
  std::shared_ptr<Face> face_;
  FT_Size size_ = nullptr;
  bool syntheticBold_ = false;
  bool syntheticItalic_ = false;
};

// A glyph as coverage: one byte per pixel, or three (red, green, blue) for subpixel rendering.
struct GlyphImage {
  int advance = 0;
  int left = 0;  // from the pen position
  int top = 0;   // above the baseline
  int width = 0;
  int rows = 0;
  bool subpixel = false;
  std::vector<std::uint8_t> coverage;
};

class Font {
 public:
  LOGFONTW logFont;
  std::unique_ptr<SizedFace> primary;
  std::unique_ptr<SizedFace> fallback;  // for units the primary face lacks
  int ppem = 0;
  int ascent = 0;
  int descent = 0;
  double xScale = 1.0;
  BYTE quality = 0;
  // Glyphs are kept rendered, so that drawing a character again renders it once. The most recent
  // ones are kept; when there are more, the older ones are let go together, so that drawing
  // thousands of characters in turn reuses the memory of those before.
  static constexpr std::size_t kGlyphsKept = 256;
  mutable std::unordered_map<char16_t, GlyphImage> glyphs;
  // The advances of the units measured without being drawn (GlyphAdvance): a few bytes each.
  mutable std::unordered_map<char16_t, int> advances;
  // The same for the glyphs widened for an outline, by unit and width.
  mutable std::unordered_map<std::uint32_t, GlyphImage> widened;
};

class Bitmap {
 public:
  Bitmap(int width, int height)
      : width(width), height(height), stride(Stride24(width)), bits(stride * static_cast<std::size_t>(height), 0) {}
  int width;
  int height;
  std::size_t stride;
  std::vector<std::uint8_t> bits;  // bottom-up rows of blue, green, red

  std::uint8_t* At(int x, int y) {
    return bits.data() + static_cast<std::size_t>(height - 1 - y) * stride + static_cast<std::size_t>(x) * 3;
  }
  const std::uint8_t* At(int x, int y) const {
    return bits.data() + static_cast<std::size_t>(height - 1 - y) * stride + static_cast<std::size_t>(x) * 3;
  }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

class DeviceContext {
 public:
  Font* font = nullptr;
  Bitmap* bitmap = nullptr;
  COLORREF textColour = 0;
  COLORREF backgroundColour = kWhite;
  COLORREF brushColour = kWhite;
};

// One unit in a font, measured and rasterised; null when it cannot be loaded. The image stays
// valid until the next LoadGlyph of the same font.
const GlyphImage* LoadGlyph(const Font& font, char16_t unit);
// The advance of one unit in a font, as LoadGlyph measures it, without rasterising it; nothing
// when it cannot be loaded.
std::optional<int> GlyphAdvance(const Font& font, char16_t unit);
// The unit's glyph widened by `width` pixels all round: its outline's edges moved outward by that
// much, rasterised as the glyph is (a glyph without an outline: its image spread); the shape an
// outline is drawn in. Null when the unit cannot be loaded. Valid until the next
// LoadWidenedGlyph of the same font.
const GlyphImage* LoadWidenedGlyph(const Font& font, char16_t unit, int width);

}  // namespace rf::gdi
