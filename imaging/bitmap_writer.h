#pragma once
// One glyph image as the bytes of an uncompressed 24-bit bitmap file.
#include <cstddef>
#include <cstdint>
#include <vector>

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

}  // namespace rf
