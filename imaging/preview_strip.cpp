#include "imaging/preview_strip.h"

#include <cstdlib>

namespace rf {

gdi::BITMAPINFOHEADER& PreviewBitmapHeader() {
  static gdi::BITMAPINFOHEADER header;
  return header;
}

bool DrawPreviewStrip(const CharacterColours* set, gdi::DeviceContext& target, const gdi::RECT& rect,
                      std::u16string_view text, const GlyphSources& sources) {
  const int width = rect.right - rect.left + 1;
  const int height = rect.bottom - rect.top + 1;
  const gdi::DcHandle stripDc = gdi::CreateCompatibleDC(&target);
  const gdi::BitmapHandle strip = gdi::CreateCompatibleBitmap(target, width, height);
  const gdi::DcHandle squareDc = gdi::CreateCompatibleDC(&target);
  const int side = 2 * std::abs(sources.font.m_logFont.lfHeight);
  gdi::BITMAPINFOHEADER& header = PreviewBitmapHeader();
  header = GlyphSquareHeader(side);
  const gdi::BitmapHandle square = gdi::CreateDIBSection(header);
  if (!strip || !square) return true;  // nothing can be drawn; the control keeps what it shows
  gdi::Bitmap* const stripBefore = gdi::SelectObject(*stripDc, strip.get());
  gdi::Bitmap* const squareBefore = gdi::SelectObject(*squareDc, square.get());

  gdi::FillRect(*stripDc, gdi::RECT{rect.left, rect.top, rect.right, rect.bottom});
  int x = 3;
  const int y = ((rect.bottom - rect.top) / 2) - (side / 5);
  for (const char16_t c : text) {
    if (!RenderGlyph(set, side, header, c, *squareDc, sources)) {
      // Drawn plainly with the context's own font, in a cell of side x side.
      gdi::Font* const current = gdi::SelectObject(*squareDc, static_cast<gdi::Font*>(nullptr));
      gdi::TextOutW(*squareDc, 0, 0, &c, 1);
      gdi::SelectObject(*squareDc, current);
    }
    gdi::BitBlt(*stripDc, x, y, header.biWidth, header.biHeight, *squareDc, 0, 0, gdi::SRCCOPY);
    x += header.biWidth;
  }
  gdi::BitBlt(target, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, *stripDc, rect.left, rect.top,
              gdi::SRCCOPY);
  gdi::SelectObject(*squareDc, squareBefore);
  gdi::SelectObject(*stripDc, stripBefore);
  return true;
}

}  // namespace rf
