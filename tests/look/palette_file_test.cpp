/*
 * Checks how the bytes of a palette file become a palette name and a list of colours. The fixture
 * writes raw bytes to a file in a temporary directory, loads it into `colours`, and the tests read
 * back what changed. The first line is the name; the lines after it are colours, as six hex digits
 * or three decimal numbers. A load that finds no colour returns false and leaves the earlier
 * palette in place.
 */
#include "look/palette_file.h"

#include <gtest/gtest.h>

#include "platform/text.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace rf {
namespace {

// A COLORREF keeps red in its low byte, so 00FF80 comes back as 0x80FF00. Failure is -1 because 0
// is black.
TEST(ParseHexColour, ReadsSixHexDigitsAsRedGreenBlue) {
  EXPECT_EQ(ParseHexColour(u"FF0000"), 0x0000FF);
  EXPECT_EQ(ParseHexColour(u"ff0000"), 0x0000FF);
  EXPECT_EQ(ParseHexColour(u"00FF80"), 0x80FF00);
  EXPECT_EQ(ParseHexColour(u"000000"), 0);
  EXPECT_EQ(ParseHexColour(u"FF00G0"), -1);
  EXPECT_EQ(ParseHexColour(u"FF00"), -1);
}

class PaletteFileTest : public ::testing::Test {
 protected:
  bool Load(const std::string& bytes) {
    test::WriteBytes(dir.path() / "palette.qvp", bytes);
    return LoadPaletteFile(dir.path() / "palette.qvp", colours);
  }
  test::TempDir dir;
  GlyphColours colours;
};

TEST_F(PaletteFileTest, TakesHexAndDecimalLinesAndLeavesTheRest) {
  // Of the three black lines only `00 0 0` adds a colour; AFileWithoutColoursChangesNothing shows
  // that `000000` and `0 0 0` add none. A number outside 0 to 255 or a missing third number drops
  // the line, while text after the third is ignored.
  ASSERT_TRUE(
      Load("Warm\r\nFF0000\r\nff0000\r\n255 0 0\r\n000000\r\n0 0 0\r\n00 0 0\r\n300 0 0\r\n-1 0 0\r\n1 2\r\n"
           "12 34 56 and more text\r\nabc\r\n1 2  3\r\n4 5 \t6\r\n+7 +8 +9\r\n"));
  EXPECT_EQ(colours.PaletteName(), u"Warm");
  EXPECT_EQ(colours.Palette(), (std::vector<COLORREF>{0x0000FF, 0x0000FF, 0x0000FF, 0x000000, RGB(12, 34, 56), RGB(1, 2, 3),
                                                      RGB(4, 5, 6), RGB(7, 8, 9)}));
  EXPECT_TRUE(colours.RandomPalette());  // a palette loaded is a palette in use
}

TEST_F(PaletteFileTest, ReadsUtf16FilesAndKeepsRepetitions) {
  ASSERT_TRUE(Load(test::Utf16Le(u"파스텔\r\nFFC0CB\r\nFFC0CB\r\n")));
  EXPECT_EQ(colours.PaletteName(), u"파스텔");
  EXPECT_EQ(colours.Palette().size(), 2u);
}

TEST_F(PaletteFileTest, ReadsTheFilesAsPeopleSaveThem) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string name;
  };
  const Case cases[] = {
      {"UTF-8 with its mark", "\xEF\xBB\xBF\xED\x8C\x8C\xEC\x8A\xA4\xED\x85\x94\r\nFF0000\r\n", u"파스텔"},
      {"UTF-8 without a mark", "\xED\x8C\x8C\xEC\x8A\xA4\xED\x85\x94\nFF0000\n", u"파스텔"},
      {"UTF-16BE", test::Utf16Be(u"파스텔\r\nFF0000\r\n"), u"파스텔"},
      {"UTF-16LE without a mark", test::Utf16Le(u"Warm\r\nFF0000\r\n", false), u"Warm"},
      {"CR line ends", "Warm\rFF0000\r", u"Warm"},
      {"a name of 62 characters, the most", std::string(62, 'n') + "\r\nFF0000\r\n", std::u16string(62, u'n')},
  };
  for (const auto& c : cases) {
    // Starts afresh, so that a name or colour left by the case before cannot pass for this one's.
    colours = GlyphColours();
    ASSERT_TRUE(Load(c.bytes)) << c.what;
    EXPECT_EQ(colours.PaletteName(), c.name) << c.what;
    EXPECT_EQ(colours.Palette(), std::vector<COLORREF>{0x0000FF}) << c.what;
  }
  EXPECT_EQ(PaletteUnreadableMessage(dir.path() / "palette.qvp"),
            u"파일을 읽을 수 없습니다.\n" + PathToUtf16(dir.path() / "palette.qvp"));
}

TEST_F(PaletteFileTest, AFileWithoutColoursChangesNothing) {
  colours.UsePalette(u"old", {RGB(1, 2, 3)});
  // The explicit lengths keep the NUL bytes, at which a string built from the literal alone would
  // end.
  for (const std::string& bytes : {std::string("name only\r\n"), std::string("name\r\n000000\r\n0 0 0\r\n"), std::string(""),
                                   std::string("\0x", 2), std::string("\0abc\r\nFF0000\r\n", 15),
                                   std::string(63, 'n') + "\r\nFF0000\r\n"}) {  // the last: a name line too long to read
    EXPECT_FALSE(Load(bytes));
    EXPECT_EQ(colours.PaletteName(), u"old");
    EXPECT_EQ(colours.Palette(), std::vector<COLORREF>{RGB(1, 2, 3)});
  }
  EXPECT_FALSE(LoadPaletteFile(dir.path() / "missing.qvp", colours));
}

}  // namespace
}  // namespace rf
