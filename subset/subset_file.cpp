#include "subset/subset_file.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/codepage.h"
#include "platform/text.h"

namespace rf {

std::optional<std::u16string> ReadSubsetFile(const std::filesystem::path& path, const std::function<bool()>& continueLarge) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty() || bytes[0] == '\0') return std::nullopt;
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return std::nullopt;

  const bool wide = bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
  const std::size_t n = wide ? (bytes.size() - 2) / 2 : bytes.size();
  if (n == 0) return std::nullopt;
  if (n > kLargeSubsetFile && !(continueLarge && continueLarge())) return std::nullopt;

  std::u16string text;
  if (wide) {
    text = Utf16FromLeBytes(std::string_view(bytes).substr(2, 2 * n));
  } else {
    text = AnsiToUtf16(bytes);
  }
  if (text.empty()) return std::nullopt;
  while (!text.empty() && text.back() <= u' ') text.pop_back();
  return text;
}

}  // namespace rf
