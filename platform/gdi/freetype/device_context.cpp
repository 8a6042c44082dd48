/*
 * Draws text, filled and framed rectangles and copied blocks into 24-bit bitmaps in memory, three
 * bytes a pixel, blue first. A context holds plain pointers to the selected font and bitmap, which
 * must stay alive while drawing uses them, and the colours that later calls read. Text goes
 * through the font's glyph caches: each unit's image is loaded, its coverage blended at the pen,
 * and the pen moved by the advance. Drawing is clipped to the bitmap, so callers may pass
 * coordinates outside it.
 */
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/gdi/freetype/decorations.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/freetype/objects.h"

namespace rf::gdi {

namespace {

// The limit on either side keeps the largest pixel buffer at 16384 * 16384 * 3 = 805,306,368
// bytes, within a 32-bit int.
constexpr int kMaxBitmapSide = 16384;

// The font of a context that has none selected, as a fresh context has the system's.
Font* StockFont() {
  // Made once, on the first call, and kept until the program ends; callers borrow the pointer. If
  // the creation fails, null is kept as well, and the text functions return false on it.
  static const FontHandle font = [] {
    LOGFONTW logFont;
    // A negative height is the em size in pixels, here 12; a positive one would be the height of
    // the whole cell.
    logFont.lfHeight = -12;
    logFont.lfCharSet = DEFAULT_CHARSET;
    SetFaceName(logFont, kSystemFace);
    return CreateFontIndirectW(logFont);
  }();
  return font.get();
}

Font* FontOf(const DeviceContext& dc) { return dc.font != nullptr ? dc.font : StockFont(); }

void PutPixel(Bitmap& bitmap, int x, int y, COLORREF colour) {
  if (!bitmap.Contains(x, y)) return;
  std::uint8_t* p = bitmap.At(x, y);
  p[0] = GetBValue(colour);
  p[1] = GetGValue(colour);
  p[2] = GetRValue(colour);
}

// Adding 127 before the division rounds to the nearest value: over 10, under 20 and alpha 80 give
// 4300 / 255 = 16.86, stored as 17. Alpha must not exceed 255, or the unsigned 255 - alpha wraps.
std::uint8_t Mix(std::uint8_t over, std::uint8_t under, unsigned alpha) {
  return static_cast<std::uint8_t>((over * alpha + under * (255 - alpha) + 127) / 255);
}

// The right and bottom edges are excluded. Clipping comes first because the row copy below writes
// through raw pointers with no check of its own.
void FillArea(Bitmap& bitmap, int left, int top, int right, int bottom, COLORREF colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, bitmap.width);
  bottom = std::min(bottom, bitmap.height);
  if (left >= right || top >= bottom) return;
  // One row is made pixel by pixel and copied to the others.
  const std::size_t bytes = static_cast<std::size_t>(right - left) * 3;
  std::uint8_t* first = bitmap.At(left, top);
  for (int x = left; x < right; ++x) PutPixel(bitmap, x, top, colour);
  for (int y = top + 1; y < bottom; ++y) std::memcpy(bitmap.At(left, y), first, bytes);
}

// Blends the glyph's coverage in the text colour over what the bitmap holds.
void Blend(Bitmap& bitmap, const GlyphImage& glyph, int originX, int originY, COLORREF colour) {
  // Kept in the order the pixel is stored, so that fg[k] belongs to p[k].
  const std::uint8_t fg[3] = {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
  for (int gy = 0; gy < glyph.rows; ++gy) {
    const int y = originY + gy;
    if (y < 0 || y >= bitmap.height) continue;
    for (int gx = 0; gx < glyph.width; ++gx) {
      const int x = originX + gx;
      if (x < 0 || x >= bitmap.width) continue;
      std::uint8_t* p = bitmap.At(x, y);
      if (glyph.subpixel) {
        // Coverage comes as red, green, blue; the pixel is stored blue, green, red.
        const std::uint8_t* c = &glyph.coverage[(static_cast<std::size_t>(gy) * glyph.width + gx) * 3];
        p[2] = Mix(fg[2], p[2], c[0]);
        p[1] = Mix(fg[1], p[1], c[1]);
        p[0] = Mix(fg[0], p[0], c[2]);
      } else {
        const unsigned alpha = glyph.coverage[static_cast<std::size_t>(gy) * glyph.width + gx];
        // Only saves work: Mix with alpha 0 gives back the byte that was there.
        if (alpha == 0) continue;
        for (int k = 0; k < 3; ++k) p[k] = Mix(fg[k], p[k], alpha);
      }
    }
  }
}

}  // namespace

void DeleteObject::operator()(Bitmap* bitmap) const { delete bitmap; }

void DeleteDC::operator()(DeviceContext* dc) const { delete dc; }

BitmapHandle CreateDIBSection(const BITMAPINFOHEADER& header) {
  if (header.biBitCount != 24 || header.biCompression != BI_RGB) return nullptr;
  // The sign of the height, which in a DIB tells the row order, is dropped: -200 and 200 both give
  // a bitmap of 200 rows.
  const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  if (header.biWidth <= 0 || height == 0 || header.biWidth > kMaxBitmapSide || height > kMaxBitmapSide) return nullptr;
  return BitmapHandle(new Bitmap(header.biWidth, height));
}

BitmapHandle CreateCompatibleBitmap(const DeviceContext& /*dc*/, int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return nullptr;
  return BitmapHandle(new Bitmap(width, height));
}

DcHandle CreateCompatibleDC(const DeviceContext* /*dc*/) { return DcHandle(new DeviceContext); }

// Returns the font selected before, null if there was none, so that the caller can put it back.
// Selecting null returns the context to the stock font.
Font* SelectObject(DeviceContext& dc, Font* font) { return std::exchange(dc.font, font); }

Bitmap* SelectObject(DeviceContext& dc, Bitmap* bitmap) { return std::exchange(dc.bitmap, bitmap); }

Font* CurrentFont(const DeviceContext& dc) { return dc.font; }

// The mask clears the top byte, which a COLORREF leaves at zero for plain RGB.
COLORREF SetTextColor(DeviceContext& dc, COLORREF colour) { return std::exchange(dc.textColour, colour & 0x00FFFFFF); }

COLORREF SetDCBrushColor(DeviceContext& dc, COLORREF colour) { return std::exchange(dc.brushColour, colour & 0x00FFFFFF); }

bool FillRect(DeviceContext& dc, const RECT& rect) {
  if (dc.bitmap == nullptr) return false;
  FillArea(*dc.bitmap, rect.left, rect.top, rect.right, rect.bottom, dc.brushColour);
  return true;
}

bool FrameRect(DeviceContext& dc, const RECT& rect) {
  if (dc.bitmap == nullptr) return false;
  // An empty rectangle must stop here: with left and right both 5, the strips below would still
  // paint columns 5 and 4.
  if (rect.left >= rect.right || rect.top >= rect.bottom) return true;
  FillArea(*dc.bitmap, rect.left, rect.top, rect.right, rect.top + 1, dc.brushColour);
  FillArea(*dc.bitmap, rect.left, rect.bottom - 1, rect.right, rect.bottom, dc.brushColour);
  FillArea(*dc.bitmap, rect.left, rect.top, rect.left + 1, rect.bottom, dc.brushColour);
  FillArea(*dc.bitmap, rect.right - 1, rect.top, rect.right, rect.bottom, dc.brushColour);
  return true;
}

bool GetTextExtentPoint32W(DeviceContext& dc, const char16_t* text, int count, SIZE* size) {
  const Font* font = FontOf(dc);
  if (font == nullptr || size == nullptr || (text == nullptr && count > 0) || count < 0) return false;
  // The height is the font's cell whatever the text, so an empty string measures 0 wide and a full
  // cell high. The caller's size is written only once every advance is known.
  SIZE extent{0, font->ascent + font->descent};
  for (int i = 0; i < count; ++i) {
    const std::optional<int> advance = GlyphAdvance(*font, text[i]);
    if (!advance) return false;
    extent.cx += *advance;
  }
  *size = extent;
  return true;
}

// The point (x, y) is the top left corner of the first cell, not the baseline. A glyph that fails
// to load ends the call with the earlier ones already drawn.
bool TextOutW(DeviceContext& dc, int x, int y, const char16_t* text, int count) {
  const Font* font = FontOf(dc);
  if (font == nullptr || (text == nullptr && count > 0) || count < 0) return false;
  const std::vector<RowBand> lines = DecorationsOf(*font);
  int pen = x;
  for (int i = 0; i < count; ++i) {
    const GlyphImage* glyph = LoadGlyph(*font, text[i]);
    if (glyph == nullptr) return false;
    if (dc.bitmap != nullptr) {
      // The cell is opaque: its background first, then the glyph over it, then the underline and
      // strike-out across the whole cell.
      FillArea(*dc.bitmap, pen, y, pen + glyph->advance, y + font->ascent + font->descent, dc.backgroundColour);
      // The glyph's top counts upward from the baseline, at y + ascent: with y 10, ascent 12 and
      // top 9, its first row lands on row 13.
      Blend(*dc.bitmap, *glyph, pen + glyph->left, y + font->ascent - glyph->top, dc.textColour);
      for (const RowBand& line : lines) {
        FillArea(*dc.bitmap, pen, y + line.top, pen + glyph->advance, y + line.top + line.rows, dc.textColour);
      }
    }
    pen += glyph->advance;
  }
  return true;
}

bool TextOutWithEffects(DeviceContext& dc, int x, int y, const char16_t* text, int count, const TextEffects& effects) {
  if (effects.None()) return TextOutW(dc, x, y, text, count);
  const Font* font = FontOf(dc);
  if (font == nullptr || (text == nullptr && count > 0) || count < 0) return false;
  const int before = effects.Before();
  const int after = effects.After();
  const int height = font->ascent + font->descent;
  // Each layer for the whole text before the next, so that no cell's background or outline
  // covers its neighbour's glyph.
  struct Cell {
    // Cells keep the unit, not a pointer to its image: loading another glyph can empty a full
    // cache and leave the pointer dangling.
    int pen;
    char16_t unit;
  };
  std::vector<Cell> cells;
  int pen = x;
  // This pass only loads and measures, so a glyph that fails here leaves the bitmap untouched.
  for (int i = 0; i < count; ++i) {
    const GlyphImage* glyph = LoadGlyph(*font, text[i]);
    if (glyph == nullptr) return false;
    cells.push_back({pen, text[i]});
    pen += glyph->advance;
  }
  if (dc.bitmap == nullptr) return true;
  Bitmap& bitmap = *dc.bitmap;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // A cell ends where the next begins, the last at the final pen: advances 7 and 8 from x 0 give
    // 0 to 7 and 7 to 15.
    const int right = i + 1 < cells.size() ? cells[i + 1].pen : pen;
    FillArea(bitmap, cells[i].pen - before, y - before, right + after, y + height + after, dc.backgroundColour);
  }
  const auto place = [&](const GlyphImage& image, const Cell& cell, int offset, COLORREF colour) {
    Blend(bitmap, image, cell.pen + image.left + offset, y + font->ascent - image.top + offset, colour);
  };
  // The shape of the shadow and of the outline: the glyph widened by the outline, else the glyph.
  const auto shape = [&](char16_t unit) {
    // The image belongs to the font's cache, so it is used before the next load. A null one skips
    // that cell's effect and the text is still drawn.
    return effects.outline > 0 ? LoadWidenedGlyph(*font, unit, effects.outline) : LoadGlyph(*font, unit);
  };
  if (effects.shadow > 0) {
    for (const Cell& cell : cells) {
      if (const GlyphImage* image = shape(cell.unit)) place(*image, cell, effects.shadow, effects.shadowColour);
    }
  }
  // The outline is the whole widened shape, painted over the shadow; the glyph drawn on it next
  // leaves just the rim showing.
  if (effects.outline > 0) {
    for (const Cell& cell : cells) {
      if (const GlyphImage* image = shape(cell.unit)) place(*image, cell, 0, effects.outlineColour);
    }
  }
  const std::vector<RowBand> lines = DecorationsOf(*font);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const GlyphImage* glyph = LoadGlyph(*font, cells[i].unit);
    if (glyph == nullptr) return false;
    place(*glyph, cells[i], 0, dc.textColour);
    const int right = i + 1 < cells.size() ? cells[i + 1].pen : pen;
    for (const RowBand& line : lines)
      FillArea(bitmap, cells[i].pen, y + line.top, right, y + line.top + line.rows, dc.textColour);
  }
  return true;
}

COLORREF GetPixel(const DeviceContext& dc, int x, int y) {
  if (dc.bitmap == nullptr || !dc.bitmap->Contains(x, y)) return CLR_INVALID;
  const std::uint8_t* p = dc.bitmap->At(x, y);
  // Packs the stored bytes back into a COLORREF: 10, 20, 30 become 0x0A141E. The top byte stays
  // zero, so no pixel can be mistaken for CLR_INVALID.
  return static_cast<COLORREF>(p[2]) | (static_cast<COLORREF>(p[1]) << 8) | (static_cast<COLORREF>(p[0]) << 16);
}

bool BitBlt(DeviceContext& target, int x, int y, int width, int height, const DeviceContext& source, int sx, int sy, DWORD rop) {
  if (rop != SRCCOPY || target.bitmap == nullptr || source.bitmap == nullptr) return false;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const int fromX = sx + column;
      const int fromY = sy + row;
      // Clipped pixel by pixel on both sides; a target pixel with no source keeps its colour.
      if (!source.bitmap->Contains(fromX, fromY) || !target.bitmap->Contains(x + column, y + row)) continue;
      std::copy_n(source.bitmap->At(fromX, fromY), 3, target.bitmap->At(x + column, y + row));
    }
  }
  return true;
}

// The size in `format`, not the bitmap's own, sets the region, which starts at the bitmap's top
// left corner. Returns the number of lines written, or 0 with the buffer untouched.
int GetDIBits(const DeviceContext& /*dc*/, const Bitmap& bitmap, unsigned start, unsigned lines, std::span<std::uint8_t> bits,
              const BITMAPINFOHEADER& format, unsigned usage) {
  if (usage != DIB_RGB_COLORS || format.biBitCount != 24 || format.biWidth <= 0 || format.biHeight <= 0) return 0;
  const unsigned height = static_cast<unsigned>(format.biHeight);
  if (start >= height) return 0;
  // With height 10 and start 8, a request for 5 lines is cut to 2, and they come from rows 1 and
  // 0.
  lines = std::min(lines, height - start);
  const std::size_t stride = Stride24(format.biWidth);
  if (lines == 0 || bits.size() < stride * lines) return 0;
  for (unsigned line = 0; line < lines; ++line) {
    // Line 0 is the bottom row of the region.
    const int y = static_cast<int>(height - 1 - (start + line));
    std::uint8_t* out = bits.data() + stride * line;
    // The stride can be longer than the pixels' width * 3 bytes; zeroing the line first gives the
    // padding a fixed value.
    std::fill_n(out, stride, 0);
    for (int x = 0; x < format.biWidth; ++x) {
      if (bitmap.Contains(x, y)) {
        std::copy_n(bitmap.At(x, y), 3, out + x * 3);
      } else {
        std::fill_n(out + x * 3, 3, 0xFF);  // nothing was drawn there
      }
    }
  }
  return static_cast<int>(lines);
}

}  // namespace rf::gdi
