/*
 * Decodes raw little-endian registry bytes into text or a number.
 */
#include "platform/registry.h"

#include "platform/text.h"

namespace rf {

std::u16string RegValue::Text() const {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
    const char16_t c = Utf16LeUnit(data[i], data[i + 1]);
    if (c == 0) break;
    text.push_back(c);
  }
  return text;
}

std::optional<std::uint32_t> RegValue::Dword() const {
  if (type != REG_DWORD || data.size() != 4) return std::nullopt;
  // The top byte becomes unsigned before shifting; from 0x80 up it would reach an int's sign bit.
  return static_cast<std::uint32_t>(data[0] | (data[1] << 8) | (data[2] << 16)) | (static_cast<std::uint32_t>(data[3]) << 24);
}

}  // namespace rf
