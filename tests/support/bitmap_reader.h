#pragma once
// Reads a written 24-bit bitmap file back, header and pixels, so that a test checks what the
// picture shows instead of comparing its bytes with a second encoding.
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace rf::test {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  auto operator<=>(const Rgb&) const = default;
};

struct BitmapPicture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // top row first

  Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  std::set<Rgb> Colours() const { return {pixels.begin(), pixels.end()}; }
};

// The picture of an uncompressed, bottom-up, 24-bit bitmap file with the 40-byte header and the
// pixels right after it; nothing when the bytes are not exactly such a file.
inline std::optional<BitmapPicture> ReadBitmap(std::string_view bytes) {
  auto u16 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
  };
  auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  constexpr std::size_t kHeaders = 14 + 40;
  if (bytes.size() < kHeaders || bytes.substr(0, 2) != "BM") return std::nullopt;
  const auto width = static_cast<std::int32_t>(u32(18));
  const auto height = static_cast<std::int32_t>(u32(22));
  if (u32(2) != bytes.size() || u32(10) != kHeaders || u32(14) != 40 || width <= 0 || height <= 0 || u16(26) != 1 ||
      u16(28) != 24 || u32(30) != 0) {
    return std::nullopt;
  }
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  if (u32(34) != stride * static_cast<std::size_t>(height) || bytes.size() != kHeaders + u32(34)) return std::nullopt;
  BitmapPicture picture{width, height, {}};
  for (int y = 0; y < height; ++y) {
    const std::size_t row = kHeaders + static_cast<std::size_t>(height - 1 - y) * stride;  // bottom row first
    for (int x = 0; x < width; ++x) {
      const std::size_t at = row + static_cast<std::size_t>(x) * 3;
      picture.pixels.push_back(Rgb{static_cast<std::uint8_t>(bytes[at + 2]), static_cast<std::uint8_t>(bytes[at + 1]),
                                   static_cast<std::uint8_t>(bytes[at])});
    }
  }
  return picture;
}

}  // namespace rf::test
