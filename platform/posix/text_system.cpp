// The parts of the text helpers that depend on the system: path names as UTF-8 bytes, and case
// folding through the C library's Unicode tables.
#include <locale.h>

#include <cwctype>

#include "platform/text.h"

namespace rf {

namespace {

// The process locale may be "C", which folds ASCII only; Unicode folding needs a UTF-8 locale.
locale_t UnicodeLocale() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

}  // namespace

char16_t FoldCaseUnit(char16_t c) {
  if (c < 0x80) return AsciiLower(c);
  if (c >= 0xD800 && c <= 0xDFFF) return c;
  const locale_t locale = UnicodeLocale();
  if (locale == static_cast<locale_t>(nullptr)) return c;
  const auto lowered = towlower_l(static_cast<wint_t>(c), locale);
  return lowered <= 0xFFFF ? static_cast<char16_t>(lowered) : c;
}

std::u16string PathToUtf16(const std::filesystem::path& path) { return Utf8ToUtf16(path.native()); }

std::filesystem::path Utf16ToPath(std::u16string_view text) { return std::filesystem::path(Utf16ToUtf8(text)); }

}  // namespace rf
