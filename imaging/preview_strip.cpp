#include "imaging/preview_strip.h"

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

// Written by DrawPreviewStrip only; each thread that draws has its own.
gdi::BITMAPINFOHEADER& StripHeader() {
  thread_local gdi::BITMAPINFOHEADER header;
  return header;
}

}  // namespace

const gdi::BITMAPINFOHEADER& PreviewBitmapHeader() { return StripHeader(); }

bool DrawPreviewStrip(const CharacterColours* set, gdi::DeviceContext& target, const gdi::RECT& rect,
                      std::u16string_view text, const GlyphSources& sources) {
  const int width = rect.right - rect.left + 1;
  const int height = rect.bottom - rect.top + 1;
  const gdi::DcHandle stripDc = gdi::CreateCompatibleDC(&target);
  const gdi::BitmapHandle strip = NewPicture(width, height);
  const gdi::DcHandle squareDc = gdi::CreateCompatibleDC(&target);
  const int side = GlyphSquareSide(sources);
  // Placed by the font's own square, so that an effect does not move the text.
  const int fontSide = GlyphSquareSide(GlyphSources{sources.font, sources.colours, sources.slash});
  gdi::BITMAPINFOHEADER& header = StripHeader();
  header = GlyphSquareHeader(side);
  const gdi::BitmapHandle square = gdi::CreateDIBSection(header);
  if (!strip || !square) return true;  // nothing can be drawn; the control keeps what it shows
  gdi::Bitmap* const stripBefore = gdi::SelectObject(*stripDc, strip.get());
  gdi::Bitmap* const squareBefore = gdi::SelectObject(*squareDc, square.get());

  gdi::FillRect(*stripDc, gdi::RECT{rect.left, rect.top, rect.right, rect.bottom});
  int x = 3;
  const int y = ((rect.bottom - rect.top) / 2) - (fontSide / 5);
  for (const char16_t c : text) {
    if (!RenderGlyph(set, side, header, c, *squareDc, sources)) {
      // Drawn plainly with the context's own font, in a cell of side x side.
      gdi::Font* const current = gdi::SelectObject(*squareDc, static_cast<gdi::Font*>(nullptr));
      gdi::TextOutW(*squareDc, 0, 0, &c, 1);
      gdi::SelectObject(*squareDc, current);
    }
    gdi::BitBlt(*stripDc, x, y, header.biWidth, header.biHeight, *squareDc, 0, 0, SRCCOPY);
    x += header.biWidth;
  }
  gdi::BitBlt(target, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, *stripDc, rect.left, rect.top,
              SRCCOPY);
  gdi::SelectObject(*squareDc, squareBefore);
  gdi::SelectObject(*stripDc, stripBefore);
  return true;
}

bool DrawPreviewControl(gdi::DeviceContext& dc, int width, int height, const CharacterColours* set,
                        std::u16string_view text, const GlyphSources& sources) {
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
      std::uint8_t* out = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
      out[0] = GetRValue(pixel);
      out[1] = GetGValue(pixel);
      out[2] = GetBValue(pixel);
    }
  }
  return rgb;
}

}  // namespace rf
