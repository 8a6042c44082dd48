#include "tools/default_subset_generator.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/codepage.h"

namespace rf::tools {

namespace {

// Columns [first, last] of one KS X 1001 row.
struct ColumnRange {
  int row;
  int first;
  int last;
};

constexpr ColumnRange kRanges[] = {
    {1, 2, 94},                             // symbols, without the ideographic space of column 1
    {2, 1, 64},  {2, 66, 66}, {2, 69, 69},  // symbols up to "㈜", then "™" and "℡"
    {3, 1, 47},  {3, 49, 94},               // full-width forms without the letter P
    {4, 1, 51},                             // Hangul compatibility jamo
    {5, 16, 16},                            // Roman numeral one
    {8, 17, 85},                            // circled forms
    {9, 1, 1},   {9, 17, 88},               // "æ" and the parenthesised forms
    {16, 1, 94}, {17, 1, 94}, {18, 1, 94}, {19, 1, 94}, {20, 1, 94}, {21, 1, 94}, {22, 1, 94}, {23, 1, 94}, {24, 1, 94},
    {25, 1, 94}, {26, 1, 94}, {27, 1, 94}, {28, 1, 94}, {29, 1, 94}, {30, 1, 94}, {31, 1, 94}, {32, 1, 94}, {33, 1, 94},
    {34, 1, 94}, {35, 1, 94}, {36, 1, 94}, {37, 1, 94}, {38, 1, 94}, {39, 1, 94}, {40, 1, 94},  // the Hangul syllables
};

// Syllables outside KS X 1001, each placed right after the syllable beside it.
constexpr std::pair<char16_t, char16_t> kAdditional[] = {
    {u'꺠', u'깨'}, {u'꿧', u'꿜'}, {u'됀', u'돼'}, {u'떄', u'땡'}, {u'봣', u'봔'}, {u'뺴', u'빼'},
    {u'썻', u'썹'}, {u'줭', u'줘'}, {u'쨰', u'째'}, {u'컄', u'컁'}, {u'킄', u'큭'}, {u'킼', u'킹'},
    {u'핳', u'항'}, {u'헀', u'했'}, {u'햏', u'행'}, {u'힣', u'힝'},
};

// Question marks that follow these characters once more.
constexpr char16_t kQuestionMarkAfter[] = {u'˝', u'⊙'};

}  // namespace

std::u16string GenerateDefaultSubset() {
  std::vector<char16_t> characters;
  for (char16_t c = 0x21; c <= 0x7E; ++c) characters.push_back(c);
  for (const auto& range : kRanges) {
    for (int column = range.first; column <= range.last; ++column) {
      const char bytes[] = {static_cast<char>(0xA0 + range.row), static_cast<char>(0xA0 + column)};
      const std::u16string decoded = AnsiToUtf16(std::string_view(bytes, 2));
      if (decoded.size() == 1 && decoded[0] != 0xFFFD) characters.push_back(decoded[0]);
    }
  }
  std::sort(characters.begin(), characters.end());

  std::u16string subset;
  for (const char16_t c : characters) {
    subset.push_back(c);
    for (const auto& [extra, after] : kAdditional) {
      if (c == after) subset.push_back(extra);
    }
    for (const char16_t mark : kQuestionMarkAfter) {
      if (c == mark) subset.push_back(u'?');
    }
  }
  return subset;
}

}  // namespace rf::tools
