/*
 * Sorts font files by name alone, without opening them, so a wrong extension picks the wrong
 * loader.
 */
#include "font/font_file_kind.h"

#include <array>

#include "platform/text.h"

namespace rf {

FontFileKind FontFileKindOf(const std::filesystem::path& file) {
  const std::u16string name = PathToUtf16(file.filename());
  const auto dot = name.rfind(u'.');
  if (dot == std::u16string::npos) return FontFileKind::Embedded;
  // Only the last dot counts: "a.b.TTF" gives "TTF", and "a." gives an empty extension, which ends
  // as Embedded.
  const std::u16string_view extension = std::u16string_view(name).substr(dot + 1);
  if (EqualsIgnoringAsciiCase(extension, u"ttf")) return FontFileKind::TrueType;
  constexpr std::array<std::u16string_view, 5> kOpenType = {u"otf", u"ttc", u"otc", u"woff", u"woff2"};
  for (const auto other : kOpenType) {
    if (EqualsIgnoringAsciiCase(extension, other)) return FontFileKind::OpenType;
  }
  return FontFileKind::Embedded;
}

}  // namespace rf
