#pragma once
// Writes an uncompressed Embedded OpenType file (version 2.1) around a TrueType font, plain or
// with its font data XOR-obfuscated, for tests of embedded-font loading.
#include <cstdint>
#include <string>
#include <string_view>

namespace rf::test {

inline std::string MakeEot(const std::string& ttf, std::u16string_view family, bool obfuscated = false) {
  std::string out;
  auto put8 = [&](std::uint8_t v) { out.push_back(static_cast<char>(v)); };
  auto put16 = [&](std::uint16_t v) { put8(v & 0xFF), put8(v >> 8); };
  auto put32 = [&](std::uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
  auto putName = [&](std::u16string_view name) {
    put16(0);  // padding
    put16(static_cast<std::uint16_t>(name.size() * 2));
    for (const char16_t c : name) put16(c);
  };
  constexpr std::uint32_t kXorEncrypt = 0x10000000;

  put32(0);  // EOTSize, set at the end
  put32(static_cast<std::uint32_t>(ttf.size()));
  put32(0x00020001);
  put32(obfuscated ? kXorEncrypt : 0);
  for (int i = 0; i < 10; ++i) put8(0);  // PANOSE
  put8(1);                               // charset
  put8(0);                               // italic
  put32(400);                            // weight
  put16(0);                              // fsType: installable
  put16(0x504C);                         // magic number
  for (int i = 0; i < 6; ++i) put32(0);  // unicode and code page ranges
  put32(0);                              // checksum adjustment
  for (int i = 0; i < 4; ++i) put32(0);  // reserved
  putName(family);
  putName(u"Regular");
  putName(u"Version 1.0");
  putName(family);
  putName(u"");  // root string
  std::string data = ttf;
  if (obfuscated) {
    for (auto& byte : data) byte = static_cast<char>(byte ^ 0x50);
  }
  out += data;
  const auto size = static_cast<std::uint32_t>(out.size());
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  return out;
}

}  // namespace rf::test
