/*
 * Builds a bitmap file in memory from the part of a GDI bitmap that a header describes. The pixels
 * are fetched first, straight to their final place behind the 54 header bytes, and the headers are
 * written only once that has succeeded. The buffer grows but never shrinks, so after a smaller
 * image the file's length comes from BitmapFileSize, not from the vector's size.
 */
#include "imaging/bitmap_writer.h"

#include <algorithm>
#include <span>

namespace rf {

namespace {

constexpr std::size_t kHeadersSize = 54;

void Put16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t value) {
  // Lowest byte first on any host: 54 is stored as 36 00 00 00 in hex.
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

bool EncodeBitmapFile(std::vector<std::uint8_t>& file, const gdi::Bitmap& bitmap, const gdi::DeviceContext& dc,
                      const gdi::BITMAPINFOHEADER& header) {
  if (header.biWidth <= 0 || header.biHeight <= 0) return false;
  const std::size_t imageBytes = static_cast<std::size_t>(gdi::Stride24(header.biWidth)) *
                                 static_cast<std::size_t>(header.biHeight);
  // RenderGlyph leaves biSizeImage as it was for a space, so it can differ from the size worked
  // out here; the larger one has room for both.
  const std::size_t pixelBytes = std::max<std::size_t>(imageBytes, header.biSizeImage);
  if (file.size() < kHeadersSize + pixelBytes) file.resize(kHeadersSize + pixelBytes);
  const std::span<std::uint8_t> pixels(file.data() + kHeadersSize, pixelBytes);
  if (gdi::GetDIBits(dc, bitmap, 0, static_cast<unsigned>(header.biHeight), pixels, header, DIB_RGB_COLORS) == 0) return false;

  std::uint8_t* const headers = file.data();
  // A reused buffer still holds old bytes, and no call below writes the reserved bytes 6 to 9.
  std::fill(headers, headers + kHeadersSize, std::uint8_t{0});
  headers[0] = 'B';
  headers[1] = 'M';
  Put32(headers + 2, static_cast<std::uint32_t>(kHeadersSize) + header.biSizeImage);
  Put32(headers + 10, static_cast<std::uint32_t>(kHeadersSize));
  Put32(headers + 14, header.biSize);
  Put32(headers + 18, static_cast<std::uint32_t>(header.biWidth));
  Put32(headers + 22, static_cast<std::uint32_t>(header.biHeight));
  Put16(headers + 26, header.biPlanes);
  Put16(headers + 28, header.biBitCount);
  Put32(headers + 30, header.biCompression);
  Put32(headers + 34, header.biSizeImage);
  Put32(headers + 38, static_cast<std::uint32_t>(header.biXPelsPerMeter));
  Put32(headers + 42, static_cast<std::uint32_t>(header.biYPelsPerMeter));
  Put32(headers + 46, header.biClrUsed);
  Put32(headers + 50, header.biClrImportant);
  return true;
}

std::size_t BitmapFileSize(const gdi::BITMAPINFOHEADER& header) { return kHeadersSize + header.biSizeImage; }

}  // namespace rf
