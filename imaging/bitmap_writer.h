#pragma once
// Stores one glyph image as an uncompressed 24-bit bitmap file.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/folder_files.h"
#include "platform/gdi/gdi.h"

namespace rf {

// The whole bitmap file of the image that `header` describes, taken from the top-left of
// `bitmap`, into `file` (which grows as needed and is reused from call to call). Columns
// beyond the bitmap come out white. False for an image of no width or height.
bool EncodeBitmapFile(std::vector<std::uint8_t>& file, const gdi::Bitmap& bitmap, const gdi::DeviceContext& dc,
                      const gdi::BITMAPINFOHEADER& header);

// The bytes of the bitmap file of the image that `header` describes: its headers and its
// image-size bytes of pixels.
std::size_t BitmapFileSize(const gdi::BITMAPINFOHEADER& header);

// Encodes the image and writes it to `path` + ".bmp" (appended to `path` in place) as a new
// file: a name already taken, by a file or a link, fails with EEXIST and is left alone, so
// nothing is ever written through a link. On failure no file is left.
Result WriteBitmapFile(std::vector<std::uint8_t>& file, std::filesystem::path& path, const gdi::Bitmap& bitmap,
                           const gdi::DeviceContext& dc, const gdi::BITMAPINFOHEADER& header,
                           const FileCalls& calls = FileCalls::System());

}  // namespace rf
