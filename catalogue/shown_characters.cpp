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

std::u16string CodeOf(char16_t c) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string code = u"U+";
  for (int shift = 12; shift >= 0; shift -= 4) code.push_back(kHex[(c >> shift) & 0xF]);
  return code;
}

}  // namespace

bool HasNoVisibleForm(char16_t c) {
  const auto range = std::ranges::upper_bound(kNoVisibleForm, c, {}, &Range::first);
  return range != kNoVisibleForm.begin() && c <= std::prev(range)->last;
}

std::u16string ShownCharacters(std::u16string_view characters) {
  std::u16string shown;
  bool previousWasCode = false;
  for (const char16_t c : characters) {
    const bool code = HasNoVisibleForm(c);
    if (!shown.empty() && (code || previousWasCode)) shown.push_back(u' ');
    if (code) {
      shown += CodeOf(c);
    } else {
      shown.push_back(c);
    }
    previousWasCode = code;
  }
  return shown;
}

}  // namespace rf
