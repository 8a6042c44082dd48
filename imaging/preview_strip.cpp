#include "imaging/preview_strip.h"

#include <algorithm>

namespace rf {

namespace {

// A 24-bit picture, whatever the context it is drawn in: a bitmap compatible with a fresh
// memory context would have 1 bit per pixel on the system's GDI.
gdi::BitmapHandle NewPicture(int width, int height) {
  gdi::BITMAPINFOHEADER header;
  header.biWidth = width;
  header.biHeight = height;
  return gdi::CreateDIBSection(header);
}

// The height of the current font's cells, which every picture without effects has; 0 without a font.
int FontCellHeight(gdi::DeviceContext& dc, const FontState& font) {
  if (!font.Font()) return 0;
  gdi::Font* const before = gdi::SelectObject(dc, font.Font().get());
  const char16_t unit = u'가';
  gdi::SIZE extent{0, 0};
  gdi::GetTextExtentPoint32W(dc, &unit, 1, &extent);
  gdi::SelectObject(dc, before);
  return extent.cy;
}

// The top of the text's line: the images hang from ((bottom - top) / 2) - (side / 5), raised
// where a cell of the font with the largest effects would pass the rectangle's bottom, so that
// every picture shows whole and switching an effect on moves nothing.
int TextTop(const gdi::RECT& rect, int side, int cellHeight) {
  GlyphEffects largest;
  largest.outline = kLargestEffect;
  largest.shadow = kLargestEffect;
  return std::min(((rect.bottom - rect.top) / 2) - (side / 5), rect.bottom - cellHeight - largest.After());
}

// A character that the subset lacks is underlined in red, right under its picture (on the
// rectangle's last row at the lowest), so that the user sees what "추가" would add.
void MarkLacking(gdi::DeviceContext& dc, const gdi::RECT& rect, int x, int below, int width) {
  const int row = std::min(below, rect.bottom - 1);
  const gdi::COLORREF brushBefore = gdi::SetDCBrushColor(dc, kLackingMark);
  gdi::FillRect(dc, gdi::RECT{x, row, x + width, row + 1});
  gdi::SetDCBrushColor(dc, brushBefore);
}

}  // namespace

bool DrawPreviewStrip(const CharacterColours* set, gdi::DeviceContext& target, const gdi::RECT& rect, std::u16string_view text,
                      const GlyphSources& sources) {
  const int width = rect.right - rect.left + 1;
  const int height = rect.bottom - rect.top + 1;
  const gdi::DcHandle stripDc = gdi::CreateCompatibleDC(&target);
  const gdi::BitmapHandle strip = NewPicture(width, height);
  const gdi::DcHandle squareDc = gdi::CreateCompatibleDC(&target);
  const GlyphSquare square = GlyphSquareFor(sources, text);
  // Placed by the font's own square, so that a square grown for a wide character or an effect
  // does not move the text.
  const int side = FontSquareSide(sources.font);
  // Describes the square, then after each character its image.
  gdi::BITMAPINFOHEADER header = GlyphSquareHeader(square);
  const gdi::BitmapHandle squareBitmap = gdi::CreateDIBSection(header);
  if (!strip || !squareBitmap) return true;  // nothing can be drawn; the control keeps what it shows
  gdi::Bitmap* const stripBefore = gdi::SelectObject(*stripDc, strip.get());
  gdi::Bitmap* const squareBefore = gdi::SelectObject(*squareDc, squareBitmap.get());

  gdi::FillRect(*stripDc, gdi::RECT{rect.left, rect.top, rect.right, rect.bottom});
  int x = 3;
  const int y = TextTop(rect, side, FontCellHeight(*squareDc, sources.font));
  for (const char16_t c : text) {
    int top = y;
    if (RenderGlyph(set, square, header, c, *squareDc, sources)) {
      // The character's own cell stays on the text's line; its effects reach above it.
      top -= EffectsOf(c, sources).Before();
    } else {
      // Drawn plainly with the context's own font, in a cell of side x side.
      gdi::Font* const current = gdi::SelectObject(*squareDc, static_cast<gdi::Font*>(nullptr));
      gdi::TextOutW(*squareDc, 0, 0, &c, 1);
      gdi::SelectObject(*squareDc, current);
      header.biWidth = side;
      header.biHeight = side;
    }
    gdi::BitBlt(*stripDc, x, top, header.biWidth, header.biHeight, *squareDc, 0, 0, SRCCOPY);
    if (set != nullptr && set->Lacks(c)) MarkLacking(*stripDc, rect, x, top + header.biHeight, header.biWidth);
    x += header.biWidth;
  }
  gdi::BitBlt(target, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, *stripDc, rect.left, rect.top,
              SRCCOPY);
  gdi::SelectObject(*squareDc, squareBefore);
  gdi::SelectObject(*stripDc, stripBefore);
  return true;
}

bool DrawPreviewControl(gdi::DeviceContext& dc, int width, int height, const CharacterColours* set, std::u16string_view text,
                        const GlyphSources& sources) {
  if (width < 3 || height < 3) return false;
  constexpr gdi::COLORREF kBlack = 0x00000000;
  const gdi::COLORREF brushBefore = gdi::SetDCBrushColor(dc, gdi::kWhite);
  gdi::FillRect(dc, gdi::RECT{0, 0, width, height});
  DrawPreviewStrip(set, dc, gdi::RECT{1, 1, width - 1, height - 1}, text, sources);
  gdi::SetDCBrushColor(dc, kBlack);
  gdi::FrameRect(dc, gdi::RECT{0, 0, width, height});
  gdi::SetDCBrushColor(dc, brushBefore);
  return true;
}

std::vector<std::uint8_t> PreviewControlImage(const CharacterColours* set, int width, int height, std::u16string_view text,
                                              const GlyphSources& sources) {
  const gdi::DcHandle target = gdi::CreateCompatibleDC();
  const gdi::BitmapHandle image = NewPicture(width, height);
  if (!image) return {};
  gdi::SelectObject(*target, image.get());
  if (!DrawPreviewControl(*target, width, height, set, text, sources)) return {};

  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const gdi::COLORREF pixel = gdi::GetPixel(*target, x, y);
      // Rows run from the top without padding: at width 100, pixel (2, 1) starts at byte (100 + 2)
      // * 3 = 306.
      std::uint8_t* out = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
      out[0] = GetRValue(pixel);
      out[1] = GetGValue(pixel);
      out[2] = GetBValue(pixel);
    }
  }
  return rgb;
}

}  // namespace rf
