#include "imaging/bitmap_writer.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace rf {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

void Put16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

bool WriteBitmapFile(std::vector<std::uint8_t>& pixels, std::filesystem::path& path, const gdi::Bitmap& bitmap,
                     const gdi::DeviceContext& dc, const gdi::BITMAPINFOHEADER& header) {
  if (header.biWidth <= 0 || header.biHeight <= 0) return false;
  const std::size_t imageBytes = static_cast<std::size_t>(gdi::Stride24(header.biWidth)) * static_cast<std::size_t>(header.biHeight);
  if (pixels.size() < std::max<std::size_t>(imageBytes, header.biSizeImage)) pixels.resize(std::max<std::size_t>(imageBytes, header.biSizeImage));
  if (gdi::GetDIBits(dc, bitmap, 0, static_cast<unsigned>(header.biHeight), pixels, header, gdi::DIB_RGB_COLORS) == 0) return false;

  path += ".bmp";
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;

  std::uint8_t headers[54] = {};
  headers[0] = 'B';
  headers[1] = 'M';
  Put32(headers + 2, 54 + header.biSizeImage);
  Put32(headers + 10, 54);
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

  // A picture cut short (a full disk) is worse than none: it counts as not written.
  const bool written = std::fwrite(headers, 1, sizeof headers, file.get()) == sizeof headers &&
                       std::fwrite(pixels.data(), 1, header.biSizeImage, file.get()) == header.biSizeImage &&
                       std::fflush(file.get()) == 0;
  if (!written) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  return written;
}

}  // namespace rf
