#include "subset/default_subset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tools/default_subset_generator.h"

namespace rf {
namespace {

std::size_t PositionOf(char16_t c) { return DefaultSubset.find(c); }

TEST(DefaultSubset, HasItsSizeAndBounds) {
  EXPECT_EQ(DefaultSubset.size(), 2908u);
  EXPECT_EQ(std::set<char16_t>(DefaultSubset.begin(), DefaultSubset.end()).size(), 2906u);
  EXPECT_EQ(DefaultSubset.front(), u'!');
  EXPECT_EQ(DefaultSubset.back(), u'￦');
  EXPECT_EQ(std::count(DefaultSubset.begin(), DefaultSubset.end(), u'?'), 3);
  EXPECT_TRUE(std::all_of(DefaultSubset.begin(), DefaultSubset.end(), [](char16_t c) { return c > u' '; }));
}

TEST(DefaultSubset, IsWhatTheGeneratorDerivesFromCodePage949) {
  EXPECT_EQ(tools::GenerateDefaultSubset(), std::u16string(DefaultSubset));
}

TEST(DefaultSubset, HoldsItsGroupsInOrder) {
  // Printable ASCII first.
  for (char16_t c = u'!'; c <= u'~'; ++c) EXPECT_EQ(PositionOf(c), static_cast<std::size_t>(c - u'!'));
  // The two extra question marks.
  EXPECT_EQ(DefaultSubset[PositionOf(u'˝') + 1], u'?');
  EXPECT_EQ(DefaultSubset[PositionOf(u'⊙') + 1], u'?');
  // Syllables outside KS X 1001 right after their neighbours.
  const std::pair<char16_t, char16_t> additional[] = {{u'꺠', u'깨'}, {u'꿧', u'꿜'}, {u'됀', u'돼'}, {u'떄', u'땡'},
                                                      {u'봣', u'봔'}, {u'뺴', u'빼'}, {u'썻', u'썹'}, {u'줭', u'줘'},
                                                      {u'쨰', u'째'}, {u'컄', u'컁'}, {u'킄', u'큭'}, {u'킼', u'킹'},
                                                      {u'핳', u'항'}, {u'헀', u'했'}, {u'햏', u'행'}, {u'힣', u'힝'}};
  for (const auto& [extra, after] : additional) EXPECT_EQ(PositionOf(extra), PositionOf(after) + 1);
  // 2,350 syllables of KS X 1001 and the 16 others.
  EXPECT_EQ(std::count_if(DefaultSubset.begin(), DefaultSubset.end(), [](char16_t c) { return c >= 0xAC00 && c <= 0xD7A3; }),
            2366);
  // 51 compatibility jamo, the full range.
  for (char16_t c = 0x3131; c <= 0x3163; ++c) EXPECT_NE(PositionOf(c), std::u16string_view::npos);
  // What is in and what is left out.
  for (const char16_t c : {u'、', u'™', u'℡', u'㈜', u'Ⅰ', u'æ', u'㉠', u'ⓐ', u'⑮', u'⑴', u'¹', u'³', u'가', u'힝'}) {
    EXPECT_NE(PositionOf(c), std::u16string_view::npos) << static_cast<int>(c);
  }
  for (const char16_t c : {u'\u3000', u'㏇', u'㏂', u'㏘', u'€', u'®', u'Ｐ', u'Ⅱ', u'ⅰ'}) {
    EXPECT_EQ(PositionOf(c), std::u16string_view::npos) << static_cast<int>(c);
  }
  // The full-width forms close the text: U+FF01 to U+FF5E without U+FF30, then U+FFE0 to U+FFE6
  // without U+FFE4.
  std::u16string tail;
  for (char16_t c = 0xFF01; c <= 0xFF5E; ++c) {
    if (c != 0xFF30) tail.push_back(c);
  }
  for (char16_t c = 0xFFE0; c <= 0xFFE6; ++c) {
    if (c != 0xFFE4) tail.push_back(c);
  }
  ASSERT_EQ(tail.size(), 99u);
  EXPECT_EQ(DefaultSubset.substr(DefaultSubset.size() - 99), tail);
  EXPECT_EQ(DefaultSubset[DefaultSubset.size() - 100], u'힣');
}

}  // namespace
}  // namespace rf
