// The command line's texts: both languages filled in, and measured and wrapped in a terminal's
// columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/display_width.h"
#include "cli/phrase.h"

#if !defined(_WIN32)
#include <clocale>
#include <cwchar>
#endif

namespace rf::cli {
namespace {

TEST(Phrase, FillsEachLanguageWithItsOwnValues) {
  const Phrase pattern = {"cannot write {0}: {1}", "{1} 때문에 {0}에 쓸 수 없습니다."};
  const Said filled = Fill(pattern, {"a.png", Said("no space", "공간 부족")});
  EXPECT_EQ(filled.english, "cannot write a.png: no space");
  EXPECT_EQ(filled.korean, "공간 부족 때문에 a.png에 쓸 수 없습니다.");
  EXPECT_EQ(filled.In(UiLanguage::kEnglish), filled.english);
  EXPECT_EQ(filled.In(UiLanguage::kKorean), filled.korean);

  // What is no placeholder of a given value stays as it is.
  struct Case {
    const char* pattern;
    const char* filled;
  };
  const Case cases[] = {
      {"{0}{0}", "xx"}, {"{1}", "{1}"}, {"{", "{"}, {"{0", "{0"}, {"}{0}{", "}x{"}, {"{x}", "{x}"}, {"a{0}b", "axb"},
  };
  for (const Case& c : cases) EXPECT_EQ(Fill({c.pattern, c.pattern}, {"x"}).english, c.filled) << c.pattern;
}

TEST(DisplayWidth, CountsWideCharactersTwiceAndMarksNotAtAll) {
  struct Case {
    const char* text;
    std::size_t width;
  };
  const Case cases[] = {
      {"", 0},
      {"--help", 6},
      {"가", 2},                     // a Hangul syllable
      {"사용법: runeface-cli", 20},  // 3 syllables, then 14 narrow characters
      {"\u1100\u1161\u11A8", 2},     // a syllable of conjoining jamo: the vowel and final add nothing
      {"漢字", 4},                   // Han
      {"ｶﾅ", 2},                     // half-width katakana are narrow
      {"ＡＢ", 4},                   // full-width Latin letters are wide
      {"e\u0301", 1},                // a combining accent
      {"\U0001F600", 2},             // an emoji outside the basic plane
      {"\U00020000", 2},             // an ideograph of the Supplementary Ideographic Plane
      {"é", 1},
      {"\u00A0", 1},
      {"\xFF", 1},  // an invalid byte: one replacement character
  };
  for (const Case& c : cases) EXPECT_EQ(DisplayWidth(c.text), c.width) << c.text;
}

#if !defined(_WIN32)
// The ranges agree with glibc's wcwidth under a UTF-8 locale on every character it knows: the
// same characters are wide, and none that it gives a width is counted as none.
TEST(DisplayWidth, AgreesWithTheCLibraryOnEveryCharacter) {
  const std::string previous = std::setlocale(LC_CTYPE, nullptr);
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  int differences = 0;
  for (char32_t c = 0x20; c < 0x110000 && differences < 10; ++c) {
    if (c >= 0xD800 && c < 0xE000) continue;
    const int theirs = ::wcwidth(static_cast<wchar_t>(c));
    if (theirs < 0) continue;  // a character glibc does not know
    const int ours = ColumnsOf(c);
    const bool agree = (ours == 2) == (theirs == 2) && (ours != 0 || theirs == 0);
    if (!agree) {
      ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned>(c) << ": " << ours << " columns, glibc " << theirs;
      ++differences;
    }
  }
  std::setlocale(LC_CTYPE, previous.c_str());
}
#endif

TEST(WrapToColumns, FillsEachLineWithWholeWords) {
  struct Case {
    std::string text;
    std::size_t firstWidth;
    std::size_t width;
    std::vector<std::string> lines;
  };
  const std::string nbsp(kUnbreakableSpace);
  const Case cases[] = {
      {"", 10, 10, {}},
      {"a b c", 3, 3, {"a b", "c"}},
      {"a b c", 1, 5, {"a", "b c"}},                // the first line has a width of its own
      {"a  b", 9, 9, {"a b"}},                      // blanks in a row are one
      {"abcdef g", 3, 3, {"abcdef", "g"}},          // a word wider than a line stands alone
      {"가나 다라 마", 9, 9, {"가나 다라", "마"}},  // Hangul takes two columns
      {"가나 다라 마", 8, 8, {"가나", "다라 마"}},
      {"a" + nbsp + "b c", 3, 3, {"a b", "c"}},  // an unbreakable space joins, and is written plain
      {"x aa" + nbsp + "bb", 3, 3, {"x", "aa bb"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapToColumns(c.text, c.firstWidth, c.width), c.lines) << c.text;
}

}  // namespace
}  // namespace rf::cli
