#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace rf::cli {

// Writes an 8-bit RGB image (top-down rows, three bytes a pixel) as a PNG file.
bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgb,
              std::string& error);
// The same into an open stream, such as the standard output.
bool WritePng(std::FILE* stream, int width, int height, const std::vector<std::uint8_t>& rgb, std::string& error);

}  // namespace rf::cli
