#include "catalogue/shown_characters.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace rf {

namespace {

struct Range {
  char16_t first;
  char16_t last;
};

// In ascending order. A few characters of these classes do draw something (the Ogham space
// mark, the Arabic number signs): they are left out.
constexpr std::array<Range, 20> kNoVisibleForm = {{
    {0x0000, 0x0020},  // C0 controls, space
    {0x007F, 0x00A0},  // delete, C1 controls, no-break space
    {0x00AD, 0x00AD},  // soft hyphen
    {0x034F, 0x034F},  // combining grapheme joiner
    {0x061C, 0x061C},  // Arabic letter mark
    {0x115F, 0x1160},  // Hangul choseong and jungseong fillers
    {0x17B4, 0x17B5},  // Khmer inherent vowels
    {0x180B, 0x180F},  // Mongolian variation selectors, vowel separator
    {0x2000, 0x200F},  // spaces, zero width space and joiners, direction marks
    {0x2028, 0x202F},  // line and paragraph separators, embeddings, narrow no-break space
    {0x205F, 0x206F},  // medium mathematical space, word joiner, invisible operators, isolates
    {0x3000, 0x3000},  // ideographic space
    {0x3164, 0x3164},  // Hangul filler
    {0xD800, 0xDFFF},  // surrogates
    {0xFDD0, 0xFDEF},  // noncharacters
    {0xFE00, 0xFE0F},  // variation selectors
    {0xFEFF, 0xFEFF},  // zero width no-break space (byte order mark)
    {0xFFA0, 0xFFA0},  // halfwidth Hangul filler
    {0xFFF0, 0xFFFB},  // interlinear annotation
    {0xFFFE, 0xFFFF},  // noncharacters
}};
static_assert(std::ranges::is_sorted(kNoVisibleForm, {}, &Range::first));

// Outside the basic plane: the noncharacters at the end of each plane, the tags and the
// variation selectors of plane 14.
bool HasNoVisibleForm(char32_t c) {
  return (c & 0xFFFE) == 0xFFFE || (c >= 0xE0000 && c <= 0xE007F) || (c >= 0xE0100 && c <= 0xE01EF);
}

// "U+00AD", "U+1F600": four hexadecimal digits at least.
std::u16string CodeOf(char32_t c) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string code = u"U+";
  const int top = c > 0xFFFFF ? 20 : c > 0xFFFF ? 16 : 12;
  for (int shift = top; shift >= 0; shift -= 4) code.push_back(kHex[(c >> shift) & 0xF]);
  return code;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

bool HasNoVisibleForm(char16_t c) {
  const auto range = std::ranges::upper_bound(kNoVisibleForm, c, {}, &Range::first);
  return range != kNoVisibleForm.begin() && c <= std::prev(range)->last;
}

std::u16string ShownCharacters(std::u16string_view characters) {
  std::u16string shown;
  bool previousWasCode = false;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    // A high and a low surrogate together are one character (an emoji), shown once as it is.
    const bool pair = IsHighSurrogate(characters[i]) && i + 1 < characters.size() && IsLowSurrogate(characters[i + 1]);
    const std::u16string_view one = characters.substr(i, pair ? 2 : 1);
    const char32_t c = pair ? 0x10000 + ((char32_t{one[0]} - 0xD800) << 10) + (char32_t{one[1]} - 0xDC00) : one[0];
    const bool code = pair ? HasNoVisibleForm(c) : HasNoVisibleForm(one[0]);
    if (!shown.empty() && (code || previousWasCode)) shown.push_back(u' ');
    if (code) {
      shown += CodeOf(c);
    } else {
      shown += one;
    }
    previousWasCode = code;
    if (pair) ++i;
  }
  return shown;
}

}  // namespace rf
