/*
 * Computes the checksum a byte at a time from a 256-entry table built at compile time.
 */
#include "catalogue/crc32_mpeg2.h"

#include <array>

namespace rf {

namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t crc = i << 24;
    // Entry 1 reaches the top bit after seven shifts, so the eighth yields 04C11DB7.
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    table[i] = crc;
  }
  return table;
}

constexpr auto kTable = MakeTable();

}  // namespace

std::uint32_t Crc32Mpeg2(std::string_view bytes, std::uint32_t crc) {
  // The shift drops the top byte that picked the entry; empty input returns `crc` unchanged.
  for (const char byte : bytes) crc = (crc << 8) ^ kTable[((crc >> 24) ^ static_cast<unsigned char>(byte)) & 0xFF];
  return crc;
}

}  // namespace rf
