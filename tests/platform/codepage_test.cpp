#include "platform/codepage.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace rf {
namespace {

using namespace std::string_literals;

TEST(CodePage949, ConvertsBothWays) {
  struct Case {
    std::string ansi;
    std::u16string text;
  };
  const Case cases[] = {
      {"", u""},           {"abc", u"abc"},     {"\xB0\xA1", u"가"}, {"\xC7\xD1\xB1\xDB A", u"한글 A"},
      {"\xA4\xA1", u"ㄱ"}, {"\x81\x41", u"갂"},  // an extended syllable outside KS X 1001
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnsiToUtf16(c.ansi), c.text);
    bool lossy = true;
    EXPECT_EQ(Utf16ToAnsi(c.text, &lossy), c.ansi);
    EXPECT_FALSE(lossy);
  }
}

// What a byte that the code page does not define becomes is the system's choice: iconv's
// replacement character on Linux; on Windows the system's own table, whose 0xFF is a
// private-use character, and its default character for a cut-off lead byte.
TEST(CodePage949, ReplacesWhatItCannotConvert) {
#if defined(_WIN32)
  EXPECT_EQ(AnsiToUtf16("a\xFF"
                        "b"),
            u"a\uF8F7b");
  EXPECT_EQ(AnsiToUtf16("a\xB0"), u"a?");  // a lead byte cut off at the end
#else
  EXPECT_EQ(AnsiToUtf16("a\xFF"
                        "b"),
            u"a\uFFFDb");
  EXPECT_EQ(AnsiToUtf16("a\xB0"), u"a\uFFFD");  // a lead byte cut off at the end
#endif
  bool lossy = false;
  EXPECT_EQ(Utf16ToAnsi(u"a\u0E01b", &lossy), "a?b");  // Thai has no place in the code page
  EXPECT_TRUE(lossy);
}

// The strict conversion gives what the lenient one gives, or nothing where that one replaced.
TEST(CodePage949, TheStrictConversionRefusesWhatItCannotConvert) {
  for (const std::string& ansi : {""s, "abc"s, "\xB0\xA1"s, "\xC7\xD1\xB1\xDB A"s, "\x81\x41"s, "a\0b"s}) {
    EXPECT_EQ(AnsiToUtf16Strict(ansi), AnsiToUtf16(ansi)) << ansi;
  }
  for (const std::string& ansi : {"a\xB0"s,
                                  "\xB0\x20"
                                  "b"s,
                                  "\xB0\xA1\xC7"s})
    EXPECT_FALSE(AnsiToUtf16Strict(ansi)) << ansi;
  // 0xFF is no character of the code page: iconv and Wine refuse it; Windows's own table, which
  // the lenient conversion shows as a private-use character, may give that instead.
  const std::optional<std::u16string> ff = AnsiToUtf16Strict(
      "a\xFF"
      "b");
#if defined(_WIN32)
  EXPECT_TRUE(!ff || *ff == u"a\uF8F7b");
#else
  EXPECT_FALSE(ff);
#endif
}

TEST(Text, Utf8ConversionNeverThrowsOnBadInput) {
  EXPECT_EQ(Utf8ToUtf16("\xED\x95\x9C"
                        "a"),
            u"한a");
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80"), u"\U0001F600");
  EXPECT_EQ(Utf8ToUtf16("a\xC3"), u"a\uFFFD");
  EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");  // overlong "/"
  EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

// Every ASCII letter folds to its small letter and nothing else folds: an id or a file name that
// differs from another only in the case of one letter (Z as much as A) is the same name.
TEST(Text, FoldsTheCaseOfEveryAsciiLetterAndNothingElse) {
  for (char16_t c = 0; c < 128; ++c) {
    const bool capital = c >= u'A' && c <= u'Z';
    const char16_t small = capital ? static_cast<char16_t>(c - u'A' + u'a') : c;
    EXPECT_EQ(AsciiLower(c), small) << static_cast<int>(c);
    EXPECT_EQ(FoldCaseUnit(c), small) << static_cast<int>(c);
    EXPECT_TRUE(EqualsIgnoringAsciiCase(std::u16string(1, c), std::u16string(1, small))) << static_cast<int>(c);
    EXPECT_TRUE(EqualsIgnoringCase(std::u16string(1, c), std::u16string(1, small))) << static_cast<int>(c);
    if (c != small) {
      EXPECT_FALSE(EqualsIgnoringAsciiCase(std::u16string(1, c), std::u16string(1, static_cast<char16_t>(small + 1))));
    }
  }
  EXPECT_EQ(FoldCase(u"Zed@[`{"), u"zed@[`{");
}

TEST(Text, ComparesWithoutCase) {
  EXPECT_TRUE(EqualsIgnoringAsciiCase(u"Alice", u"aLICE"));
  EXPECT_FALSE(EqualsIgnoringAsciiCase(u"Alice", u"Alic"));
  EXPECT_FALSE(EqualsIgnoringAsciiCase(u"É", u"é"));
  EXPECT_TRUE(EqualsIgnoringCase(u"Program Files É", u"program files é"));
}

}  // namespace
}  // namespace rf
