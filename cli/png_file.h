#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/result.h"

namespace rf::cli {

// Writes an 8-bit RGB image (top-down rows, three bytes a pixel) as a PNG file; the cause of a
// failure is the system's or a PictureProblem (cli/picture_problem.h).
Result WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgb);
// The same into an open stream, such as the standard output.
Result WritePng(std::FILE* stream, int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace rf::cli
