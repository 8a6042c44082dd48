// The parts of the text helpers that depend on the system, on Windows: paths are UTF-16
// already, and case folding is the system's own, as it compares file and key names.
#include "platform/win32/windows_headers.h"

#include "platform/text.h"

namespace rf {

char16_t FoldCaseUnit(char16_t c) {
  if (c < 0x80) return AsciiLower(c);
  if (c >= 0xD800 && c <= 0xDFFF) return c;
  wchar_t unit = static_cast<wchar_t>(c);
  // The invariant locale: folding must not change with the user's language.
  if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, &unit, 1, &unit, 1, nullptr, nullptr, 0) != 1) return c;
  return static_cast<char16_t>(unit);
}

// wchar_t is a UTF-16 unit here, and the path's own string is wide: no code page is involved.
std::u16string PathToUtf16(const std::filesystem::path& path) {
  const std::wstring& wide = path.native();
  return std::u16string(wide.begin(), wide.end());
}

std::filesystem::path Utf16ToPath(std::u16string_view text) {
  return std::filesystem::path(std::wstring(text.begin(), text.end()));
}

}  // namespace rf
