#pragma once
// CRC-32/MPEG-2: polynomial 04C11DB7, most significant bit first, initial value FFFFFFFF, no
// reflection and no final exclusive-or. The check value of "123456789" is 0376E6E7.
#include <cstdint>
#include <string_view>

namespace rf {

// `crc`: the value so far, to go on over more bytes.
std::uint32_t Crc32Mpeg2(std::string_view bytes, std::uint32_t crc = 0xFFFFFFFFu);

}  // namespace rf
