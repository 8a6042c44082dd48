#include "imaging/glyph_rasteriser.h"

#include <algorithm>
#include <cstdlib>

namespace rf {

namespace {

constexpr char16_t kSpace = u' ';
constexpr char16_t kSlash = u'/';
constexpr char16_t kFirstJamo = 0x3131;
constexpr char16_t kLastJamo = 0x3163;

// Selects a font for the time of one glyph and puts the previous one back.
class FontSelection {
 public:
  FontSelection(gdi::DeviceContext& dc, gdi::Font* font) : dc_(dc), previous_(gdi::CurrentFont(dc)) {
    // Without a font of its own the context keeps the one it has.
    if (font != nullptr) gdi::SelectObject(dc_, font);
  }
  ~FontSelection() { gdi::SelectObject(dc_, previous_); }
  FontSelection(const FontSelection&) = delete;
  FontSelection& operator=(const FontSelection&) = delete;

 private:
  gdi::DeviceContext& dc_;
  gdi::Font* previous_;
};

// Hangul compatibility jamo take their width from their rightmost ink: the columns from cx down
// to 1 and in each the rows from cy down to 1 (column 0 and row 0 are not looked at).
int JamoWidth(const gdi::SIZE& extent, const gdi::DeviceContext& dc) {
  for (int x = extent.cx; x >= 1; --x) {
    for (int y = extent.cy; y >= 1; --y) {
      if (gdi::GetPixel(dc, x, y) != gdi::kWhite) return x + 3;
    }
  }
  return extent.cx;
}

// The width of a picture, widened where the character's ink passes the columns that its advance
// gives it (a glyph stretched far, whose hinting the stretch magnifies), to its last ink column
// and one column more, as the advance's own width has.
int WithInkPastAdvance(int width, const GlyphSquare& square, const gdi::SIZE& inked, const gdi::DeviceContext& dc) {
  for (int x = square.width - 1; x >= width; --x) {
    for (int y = 0; y < inked.cy; ++y) {
      if (gdi::GetPixel(dc, x, y) != gdi::kWhite) return x + 2;
    }
  }
  return width;
}

// Moves the character drawn at x = 0 left by `shift` columns, so that its first ink column is
// column 1: as drawing it again at x = -shift would. Its cell is opaque white on the white
// square, so every pixel simply moves, as long as nothing that the picture and the jamo rule
// look at (the first `reach` columns, moved) lay beyond the square; otherwise it is drawn again.
bool MoveToFirstInk(gdi::DeviceContext& dc, const GlyphSquare& square, int shift, int reach, char16_t c,
                    const gdi::TextEffects& effects) {
  if (shift == 0) return true;
  if (reach + shift > square.width) {
    gdi::FillRect(dc, gdi::RECT{0, 0, square.width, square.height});
    return gdi::TextOutWithEffects(dc, effects.Before() - shift, effects.Before(), &c, 1, effects);
  }
  gdi::BitBlt(dc, 0, 0, square.width - shift, square.height, dc, shift, 0, SRCCOPY);
  gdi::FillRect(dc, gdi::RECT{square.width - shift, 0, square.width, square.height});
  return true;
}

// A space and an excluded "/" stay plain text: black, in the plain font, without effects.
bool IsPlain(char16_t c, const GlyphSources& sources) { return c == kSpace || (c == kSlash && sources.slash.m_checked); }

gdi::Font* FontFor(char16_t c, const GlyphSources& sources) {
  return IsPlain(c, sources) ? sources.font.PlainFont().get() : sources.font.Font().get();
}

// The character's extent grown by what its effects reach on each side: the box it is drawn in.
gdi::SIZE InkedExtent(const gdi::SIZE& extent, const gdi::TextEffects& effects) {
  const int grown = effects.Before() + effects.After();
  return gdi::SIZE{extent.cx + grown, extent.cy + grown};
}

// The columns that the picture and the jamo rule look at (the box, the column after it, and the
// two after the jamo's last ink), and the columns a negative letter spacing adds on the right.
int ColumnsRead(const gdi::SIZE& inked, int letterSpacing) { return inked.cx + 3 + std::max(0, -letterSpacing); }

}  // namespace

GlyphEffects EffectsOf(char16_t c, const GlyphSources& sources) {
  return IsPlain(c, sources) || sources.effects == nullptr ? GlyphEffects{} : *sources.effects;
}

std::vector<gdi::UnitFace> FacesOf(const GlyphSources& sources, std::u16string_view characters) {
  const gdi::Font* const font = sources.font.Font().get();
  std::vector<gdi::UnitFace> faces = font != nullptr ? gdi::FacesOfUnits(*font, characters)
                                                     : std::vector<gdi::UnitFace>(characters.size(), gdi::UnitFace::Own);
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (IsPlain(characters[i], sources)) faces[i] = gdi::UnitFace::Own;
  }
  return faces;
}

int FontSquareSide(const FontState& font) { return 2 * std::abs(font.LogFont().lfHeight); }

namespace {

// `square` grown where it would cut `c`, measured in `dc`; nothing changes when `c` cannot be
// measured.
void GrowToHold(GlyphSquare& square, const GlyphSources& sources, char16_t c, gdi::DeviceContext& dc) {
  const FontSelection selection(dc, FontFor(c, sources));
  gdi::SIZE extent;
  if (!gdi::GetTextExtentPoint32W(dc, &c, 1, &extent)) return;
  if (c == kSpace) {
    // Nothing is drawn: its image is only read.
    square = GlyphSquare{std::max(square.width, extent.cx), std::max(square.height, extent.cy)};
    return;
  }
  const gdi::SIZE inked = InkedExtent(extent, EffectsOf(c, sources));
  // One row below the box too: the jamo rule reads it.
  square = GlyphSquare{std::max(square.width, ColumnsRead(inked, sources.font.LetterSpacing())),
                       std::max(square.height, inked.cy + 1)};
}

}  // namespace

GlyphSquare GlyphSquareFor(const GlyphSources& sources, std::u16string_view characters) {
  GlyphSquare square(FontSquareSide(sources.font));
  const gdi::DcHandle dc = gdi::CreateCompatibleDC();
  if (!dc) return square;
  for (const char16_t c : characters) GrowToHold(square, sources, c, *dc);
  return square;
}

bool SquareHolds(const GlyphSquare& square, const GlyphSources& sources, char16_t c, gdi::DeviceContext& dc) {
  GlyphSquare grown = square;
  GrowToHold(grown, sources, c, dc);
  return grown == square;
}

gdi::BITMAPINFOHEADER GlyphSquareHeader(const GlyphSquare& square) {
  gdi::BITMAPINFOHEADER header;
  header.biWidth = square.width;
  header.biHeight = square.height;
  header.biSizeImage = gdi::Stride24(square.width) * static_cast<gdi::DWORD>(std::max(square.height, 0));
  return header;
}

int FirstInkColumn(const gdi::SIZE& extent, const gdi::DeviceContext& dc) {
  for (int x = 0; x < extent.cx; ++x) {
    for (int y = 0; y < extent.cy; ++y) {
      if (gdi::GetPixel(dc, x, y) != gdi::kWhite) return x + 1;
    }
  }
  return 0;
}

bool RenderGlyph(const CharacterColours* set, const GlyphSquare& square, gdi::BITMAPINFOHEADER& header, char16_t c,
                 gdi::DeviceContext& dc, const GlyphSources& sources) {
  const bool plain = IsPlain(c, sources);
  COLORREF colour = 0;
  if (!plain) {
    if (sources.colours.RandomPalette()) {
      colour = set != nullptr ? set->ColourOf(c) : 0;
    } else {
      colour = sources.colours.Colour();
    }
  }
  gdi::SetTextColor(dc, colour);
  const FontSelection selection(dc, FontFor(c, sources));

  header.biWidth = square.width;
  header.biHeight = square.height;
  gdi::FillRect(dc, gdi::RECT{0, 0, square.width, square.height});

  gdi::SIZE extent;
  gdi::GetTextExtentPoint32W(dc, &c, 1, &extent);
  if (c == kSpace) {
    // Nothing is drawn: the image is white and as large as the plain font's space.
    header.biWidth = extent.cx;
    header.biHeight = extent.cy;
    return true;
  }

  // The effects' room: drawn that far in from the square's top-left, and the extent grown by it.
  const gdi::TextEffects effects = EffectsOf(c, sources);
  if (!gdi::TextOutWithEffects(dc, effects.Before(), effects.Before(), &c, 1, effects)) return false;
  const gdi::SIZE inked = InkedExtent(extent, effects);
  const int firstInk = FirstInkColumn(inked, dc);
  if (firstInk == 0) return false;
  if (!MoveToFirstInk(dc, square, firstInk - 1, inked.cx + 3 + std::abs(sources.font.LetterSpacing()), c, effects)) return false;

  int width = (c >= kFirstJamo && c <= kLastJamo) ? JamoWidth(inked, dc)
                                                  : WithInkPastAdvance(inked.cx + 2 - firstInk, square, inked, dc);
  width -= sources.font.LetterSpacing();
  header.biWidth = width;
  header.biHeight = inked.cy;
  header.biSizeImage = gdi::Stride24(width) * static_cast<gdi::DWORD>(std::max(inked.cy, 0));
  return true;
}

}  // namespace rf
