#pragma once
// Small file helpers for fixtures.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace rf::test {

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  // Binary mode keeps Windows from turning LF into CR LF, and the stream closes on return, so the
  // bytes can be read back at once.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Low byte first: 가 (U+AC00) becomes 00 AC. Without the mark, a reader must work out the encoding
// from the content.
inline std::string Utf16Le(std::u16string_view text, bool withMark = true) {
  std::string bytes = withMark ? "\xFF\xFE" : "";
  for (const char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

inline std::string Utf16Be(std::u16string_view text, bool withMark = true) {
  std::string bytes = withMark ? "\xFE\xFF" : "";
  for (const char16_t c : text) {
    bytes.push_back(static_cast<char>(c >> 8));
    bytes.push_back(static_cast<char>(c & 0xFF));
  }
  return bytes;
}

// The text of a UTF-16LE file after its mark; empty when the file has no mark.
inline std::u16string ReadUtf16Le(const std::filesystem::path& file) {
  const std::string bytes = ReadBytes(file);
  if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE') return {};
  std::u16string text;
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  }
  return text;
}

}  // namespace rf::test
