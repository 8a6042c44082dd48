#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/spread.h"
#include "platform/gdi/win32/fallback_text.h"
#include "platform/gdi/win32/objects.h"

namespace rf::gdi {

namespace {

// Keeps byte counts within a signed 32-bit range: 16384 pixels make a row of 49152 bytes, and
// 16384 such rows make 805306368 bytes.
constexpr int kMaxBitmapSide = 16384;

// A 24-bit DIB section of the given size; rows bottom-up unless `topDown`.
BitmapHandle NewDibSection(int width, int height, bool topDown) {
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // GDI reads a negative height as top row first. Bitmap::height stays positive and topDown
  // carries the direction.
  info.bmiHeader.biHeight = topDown ? -height : height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // The system allocates the pixel memory and it belongs to the handle: deleting the bitmap frees
  // it, so `bits` must not be used after that or freed by itself.
  const HBITMAP handle = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (handle == nullptr) return nullptr;
  BitmapHandle bitmap(new Bitmap);
  bitmap->handle = handle;
  bitmap->width = width;
  bitmap->height = height;
  bitmap->bits = static_cast<std::uint8_t*>(bits);
  bitmap->topDown = topDown;
  return bitmap;
}

// The pixels of a bitmap, bottom row first, whatever kind it is; empty when they cannot be read.
std::vector<std::uint8_t> BottomUpPixels(HDC dc, const Bitmap& bitmap) {
  const std::size_t stride = Stride24(bitmap.width);
  std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(bitmap.height));
  if (bitmap.bits != nullptr) {
    ::GdiFlush();  // drawing may still be queued
    for (int row = 0; row < bitmap.height; ++row) {
      // In a top-down bitmap of height 3, output row 0 is stored row 2, the bottom one.
      const int from = bitmap.topDown ? bitmap.height - 1 - row : row;
      std::memcpy(pixels.data() + stride * row, bitmap.bits + stride * from, stride);
    }
    return pixels;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = bitmap.width;
  // A positive height asks for the bottom row first, the same order as the branch above produces.
  info.bmiHeader.biHeight = bitmap.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  const int lines = ::GetDIBits(dc, bitmap.handle, 0, static_cast<UINT>(bitmap.height), pixels.data(), &info, DIB_RGB_COLORS);
  // A partial read counts as a failure, so callers see either the whole picture or an empty
  // vector.
  if (lines != bitmap.height) return {};
  return pixels;
}

// The context's brush: the one whose colour SetDCBrushColor sets.
HBRUSH ContextBrush() { return static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)); }

::RECT ToSystem(const RECT& rect) { return ::RECT{rect.left, rect.top, rect.right, rect.bottom}; }

// Draws the text's glyphs as the font draws them, in `colour`, at every offset within `radius`
// of (x, y): the glyphs spread that far all round, smoothed as they are (a monochrome font gives
// a monochrome shape). The outline of what is drawn, so that it encloses every pixel of the
// glyphs, hinting and smoothing included, which the glyphs' unhinted outlines as a path do not.
bool SpreadText(HDC dc, const Font* font, int x, int y, const std::wstring& text, COLORREF colour, int radius) {
  const COLORREF before = ::SetTextColor(dc, colour);
  bool drawn = true;
  for (int dy = -radius; dy <= radius && drawn; ++dy) {
    for (int dx = -radius; dx <= radius && drawn; ++dx) {
      if (WithinSpread(dx, dy, radius)) drawn = DrawUnits(dc, font, x + dx, y + dy, text);
    }
  }
  ::SetTextColor(dc, before);
  return drawn;
}

}  // namespace

void DeleteObject::operator()(Bitmap* bitmap) const {
  if (bitmap == nullptr) return;
  // Selecting null puts the context's original bitmap back, which frees this handle for deletion.
  // It also clears the context's pointer, so later fills there return false instead of reaching a
  // deleted object.
  if (bitmap->selectedInto != nullptr) SelectObject(*bitmap->selectedInto, static_cast<Bitmap*>(nullptr));
  if (bitmap->handle != nullptr) ::DeleteObject(bitmap->handle);
  delete bitmap;
}

void DeleteDC::operator()(DeviceContext* dc) const {
  if (dc == nullptr) return;
  // The objects outlive the context: they forget it.
  if (dc->bitmap != nullptr) dc->bitmap->selectedInto = nullptr;
  // A font may be in several contexts at once, so only this context's entry goes.
  if (dc->font != nullptr) std::erase(dc->font->selectedInto, dc);
  if (dc->handle != nullptr) {
    if (dc->originalFont != nullptr) ::SelectObject(dc->handle, dc->originalFont);
    // Stays null until a first bitmap has been selected, in which case there is nothing to put
    // back.
    if (dc->originalBitmap != nullptr) ::SelectObject(dc->handle, dc->originalBitmap);
    ::DeleteDC(dc->handle);
  }
  delete dc;
}

BitmapHandle CreateDIBSection(const BITMAPINFOHEADER& header) {
  if (header.biBitCount != 24 || header.biCompression != BI_RGB) return nullptr;
  const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  // A header height of -100 becomes height 100 with topDown set.
  return NewDibSection(header.biWidth, height, header.biHeight < 0);
}

BitmapHandle CreateCompatibleBitmap(const DeviceContext& dc, int width, int height) {
  // The system's own: as deep as the context's current bitmap, so 1 bit per pixel on a fresh
  // memory context. Pictures of the program's own colours want CreateDIBSection.
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return nullptr;
  const HBITMAP handle = ::CreateCompatibleBitmap(dc.handle, width, height);
  if (handle == nullptr) return nullptr;
  BitmapHandle bitmap(new Bitmap);
  bitmap->handle = handle;
  bitmap->width = width;
  bitmap->height = height;
  // `bits` stays null, which sends BottomUpPixels through the system's conversion instead of a
  // direct copy.
  return bitmap;
}

DcHandle CreateCompatibleDC(const DeviceContext* dc) {
  const HDC handle = ::CreateCompatibleDC(dc != nullptr ? dc->handle : nullptr);
  if (handle == nullptr) return nullptr;
  DcHandle context(new DeviceContext);
  context->handle = handle;
  // The program's defaults: its stock face, the brush whose colour SetDCBrushColor sets (white
  // to begin with), opaque white behind text.
  context->originalFont = ::SelectObject(handle, StockFontHandle());
  ::SelectObject(handle, ContextBrush());
  ::SetDCBrushColor(handle, RGB(255, 255, 255));
  ::SetBkMode(handle, OPAQUE);
  ::SetBkColor(handle, RGB(255, 255, 255));
  ::SetTextColor(handle, RGB(0, 0, 0));
  return context;
}

Font* SelectObject(DeviceContext& dc, Font* font) {
  ::SelectObject(dc.handle, font != nullptr ? font->handle : StockFontHandle());
  Font* const previous = std::exchange(dc.font, font);
  // Selecting the current font again changes no links, so a context appears at most once in the
  // font's list. The font's deleter loops until that list is empty and relies on the erase here to
  // end.
  if (previous != font) {
    if (previous != nullptr) std::erase(previous->selectedInto, &dc);
    if (font != nullptr) font->selectedInto.push_back(&dc);
  }
  return previous;
}

Bitmap* SelectObject(DeviceContext& dc, Bitmap* bitmap) {
  if (bitmap != nullptr) {
    const HGDIOBJ previous = ::SelectObject(dc.handle, bitmap->handle);
    // Leaves before any record changes, so the earlier selection still stands. Null is also the
    // answer when no bitmap was selected before.
    if (previous == nullptr) return nullptr;  // the system refuses it (another context holds it)
    // Only the first handle replaced is the context's own. After selecting A and then B,
    // `previous` is A's handle, which must not be taken for the original.
    if (dc.originalBitmap == nullptr) dc.originalBitmap = previous;
  } else if (dc.originalBitmap != nullptr) {
    ::SelectObject(dc.handle, dc.originalBitmap);
  }
  Bitmap* const previous = std::exchange(dc.bitmap, bitmap);
  if (previous != bitmap) {
    if (previous != nullptr) previous->selectedInto = nullptr;
    if (bitmap != nullptr) bitmap->selectedInto = &dc;
  }
  return previous;
}

Font* CurrentFont(const DeviceContext& dc) { return dc.font; }

COLORREF SetTextColor(DeviceContext& dc, COLORREF colour) {
  // The top byte of a COLORREF can mark a palette index instead of a colour. Clearing it makes the
  // value plain RGB: 0x01000005 becomes 0x00000005.
  return static_cast<COLORREF>(::SetTextColor(dc.handle, colour & 0x00FFFFFF));
}

COLORREF SetDCBrushColor(DeviceContext& dc, COLORREF colour) {
  return static_cast<COLORREF>(::SetDCBrushColor(dc.handle, colour & 0x00FFFFFF));
}

bool FillRect(DeviceContext& dc, const RECT& rect) {
  if (dc.bitmap == nullptr) return false;
  const ::RECT area = ToSystem(rect);
  return ::FillRect(dc.handle, &area, ContextBrush()) != 0;
}

bool FrameRect(DeviceContext& dc, const RECT& rect) {
  if (dc.bitmap == nullptr) return false;
  // An empty or inverted rectangle is a success with nothing drawn.
  if (rect.left >= rect.right || rect.top >= rect.bottom) return true;
  const ::RECT area = ToSystem(rect);
  return ::FrameRect(dc.handle, &area, ContextBrush()) != 0;
}

bool TextOutW(DeviceContext& dc, int x, int y, const char16_t* text, int count) {
  if ((text == nullptr && count > 0) || count < 0) return false;
  return DrawUnits(dc.handle, dc.font, x, y, std::wstring(text, text + count));
}

bool TextOutWithEffects(DeviceContext& dc, int x, int y, const char16_t* text, int count, const TextEffects& effects) {
  if (effects.None()) return TextOutW(dc, x, y, text, count);
  if ((text == nullptr && count > 0) || count < 0) return false;
  const std::wstring wide(text, text + count);
  ::SIZE extent{};
  if (!MeasureUnits(dc.handle, dc.font, wide, extent)) return false;
  // The cells, grown by what the effects reach, in the background colour; then each layer with
  // nothing behind it, so that none covers the one below.
  const ::RECT cells{x - effects.Before(), y - effects.Before(), x + extent.cx + effects.After(),
                     y + extent.cy + effects.After()};
  const HBRUSH background = ::CreateSolidBrush(::GetBkColor(dc.handle));
  if (background == nullptr) return false;
  const bool filled = ::FillRect(dc.handle, &cells, background) != 0;
  ::DeleteObject(background);
  if (!filled) return false;
  const int mode = ::SetBkMode(dc.handle, TRANSPARENT);
  bool drawn = true;
  if (effects.shadow > 0) {
    drawn = SpreadText(dc.handle, dc.font, x + effects.shadow, y + effects.shadow, wide, effects.shadowColour, effects.Before());
  }
  if (drawn && effects.outline > 0) drawn = SpreadText(dc.handle, dc.font, x, y, wide, effects.outlineColour, effects.outline);
  if (drawn) drawn = DrawUnits(dc.handle, dc.font, x, y, wide);
  ::SetBkMode(dc.handle, mode);
  return drawn;
}

bool GetTextExtentPoint32W(DeviceContext& dc, const char16_t* text, int count, SIZE* size) {
  if (size == nullptr || (text == nullptr && count > 0) || count < 0) return false;
  ::SIZE extent{};
  if (!MeasureUnits(dc.handle, dc.font, std::wstring(text, text + count), extent)) return false;
  *size = SIZE{extent.cx, extent.cy};
  return true;
}

COLORREF GetPixel(const DeviceContext& dc, int x, int y) {
  if (dc.bitmap == nullptr || x < 0 || y < 0 || x >= dc.bitmap->width || y >= dc.bitmap->height) return CLR_INVALID;
  return static_cast<COLORREF>(::GetPixel(dc.handle, x, y));
}

bool BitBlt(DeviceContext& target, int x, int y, int width, int height, const DeviceContext& source, int sx, int sy, DWORD rop) {
  if (rop != SRCCOPY || target.bitmap == nullptr || source.bitmap == nullptr) return false;
  return ::BitBlt(target.handle, x, y, width, height, source.handle, sx, sy, SRCCOPY) != 0;
}

int GetDIBits(const DeviceContext& dc, const Bitmap& bitmap, unsigned start, unsigned lines, std::span<std::uint8_t> bits,
              const BITMAPINFOHEADER& format, unsigned usage) {
  // The format's width and height describe the region wanted, not the bitmap, and only bottom-up
  // output is served.
  if (usage != DIB_RGB_COLORS || format.biBitCount != 24 || format.biWidth <= 0 || format.biHeight <= 0) return 0;
  const unsigned height = static_cast<unsigned>(format.biHeight);
  if (start >= height) return 0;
  // With height 10 and start 8, a request for 5 lines becomes 2. The check above keeps the
  // subtraction from wrapping.
  lines = std::min(lines, height - start);
  const std::size_t stride = Stride24(format.biWidth);
  if (lines == 0 || bits.size() < stride * lines) return 0;
  // The system converts whole bitmaps; the region, with white where the bitmap does not reach,
  // is cut from that here.
  const std::vector<std::uint8_t> pixels = BottomUpPixels(dc.handle, bitmap);
  if (pixels.empty()) return 0;
  const std::size_t sourceStride = Stride24(bitmap.width);
  for (unsigned line = 0; line < lines; ++line) {
    const int y = static_cast<int>(height - 1 - (start + line));  // from the top
    std::uint8_t* out = bits.data() + stride * line;
    // Gives the padding at the row's end a defined value; the pixels are all overwritten below.
    std::fill_n(out, stride, 0);
    for (int x = 0; x < format.biWidth; ++x) {
      if (x < bitmap.width && y < bitmap.height) {
        // Turns y back into a bottom-up row: in a bitmap 6 high, y = 5 is row 0 of `pixels`.
        const std::uint8_t* from = pixels.data() + sourceStride * static_cast<std::size_t>(bitmap.height - 1 - y) + x * 3;
        std::copy_n(from, 3, out + x * 3);
      } else {
        std::fill_n(out + x * 3, 3, 0xFF);  // nothing was drawn there
      }
    }
  }
  return static_cast<int>(lines);
}

}  // namespace rf::gdi
