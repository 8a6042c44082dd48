#pragma once
// Stores one glyph image as an uncompressed 24-bit bitmap file.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/gdi/gdi.h"

namespace rf {

// Takes the image that `header` describes from the top-left of `bitmap` and writes it to
// `path` + ".bmp" (appended to `path` in place), replacing a file of that name. Columns beyond
// the bitmap come out white; `pixels` grows to hold the image. False, with no file, for an
// image of no width or height; false, with the partial file removed, when it cannot be written.
bool WriteBitmapFile(std::vector<std::uint8_t>& pixels, std::filesystem::path& path, const gdi::Bitmap& bitmap,
                     const gdi::DeviceContext& dc, const gdi::BITMAPINFOHEADER& header);

}  // namespace rf
