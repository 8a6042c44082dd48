#include "style/style_file.h"

#include <gtest/gtest.h>

#include <string>

namespace rf {
namespace {

// The style the program starts with: 굴림 at 12 pixels, pink, the default subset.
TEST(StyleFile, WritesTheStartStyleAsThisText) {
  EXPECT_EQ(StyleFileText(Style{}),
            "# Runeface style\n"
            "runeface_style = 1\n"
            "face = 굴림\n"
            "font_file = \n"
            "font_sha256 = \n"
            "size = 12\n"
            "bold = false\n"
            "weight = 0\n"
            "italic = false\n"
            "underline = false\n"
            "strikeout = false\n"
            "charset = 1\n"
            "smoothing = default\n"
            "spacing = 0\n"
            "width = 0\n"
            "colour = FF288A\n"
            "palette_name = \n"
            "palette = \n"
            "seed = 0\n"
            "outline = 0\n"
            "outline_colour = 000000\n"
            "shadow = 0\n"
            "shadow_colour = A0A0A0\n"
            "fallback_face = \n"
            "exclude_slash = true\n"
            "subset = default\n");
}

// Every field away from its start value, and texts that only quotes keep: line breaks, blanks
// at the ends, quotes, backslashes, a lone surrogate, the word "default" as a subset's text.
TEST(StyleFile, ReadsBackEveryStyleItWrites) {
  Style full;
  full.face = u"RF Batang";
  full.fontFile = u8"C:\\Fonts\\제목 14.ttf";
  full.fontSha256 = std::string(64, 'a');
  full.size = 27;
  full.weight = 300;
  full.italic = full.underline = full.strikeout = true;
  full.charset = 129;
  full.quality = 2;  // no row of the smoothing list
  full.spacing = -3;
  full.width = 1000;
  full.colour = RGB(1, 2, 3);
  full.paletteName = u" 파스텔 ";
  full.palette = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 0, 0)};
  full.seed = 4294967295u;
  full.effects.outline = 3;
  full.effects.shadow = 1;
  full.effects.outlineColour = RGB(9, 8, 7);
  full.effects.shadowColour = RGB(6, 5, 4);
  full.fallbackFace = u"바탕";
  full.slashExcluded = false;
  const std::u16string subsets[] = {
      u"가나\r\n다  ",
      u"  \"quoted\" \\ back\tslash",
      std::u16string(u"a\xD800z"),  // a lone high surrogate, as a UTF-16 subset file may hold
      u"\U0001F600\u0001",
      u"default",
      u"",
  };
  for (const std::u16string& subset : subsets) {
    full.subset = subset;
    const StyleReading read = ParseStyleText(StyleFileText(full));
    ASSERT_TRUE(read.style) << StyleFileText(full);
    EXPECT_EQ(*read.style, full);
    EXPECT_TRUE(read.unknownKeys.empty());
  }
  full.subset.reset();
  full.weight = 700;
  const StyleReading bold = ParseStyleText(StyleFileText(full));
  ASSERT_TRUE(bold.style);
  EXPECT_EQ(*bold.style, full);
}

// What a person may write: a Windows path as it stands, a byte-order mark, CR LF, comments,
// blanks round the "=", keys left out, colours with "#" and in either case.
TEST(StyleFile, ReadsWhatAPersonWrites) {
  const StyleReading read = ParseStyleText(
      "\xEF\xBB\xBF# my style\r\n"
      "\r\n"
      "  runeface_style=1\r\n"
      "font_file =   C:\\new\\tab\\x.ttf  \r\n"
      "\t# indented comment\r\n"
      "colour=#ff8000\r\n"
      "palette =  #FF0000\tabcdef  \r\n"
      "smoothing = cleartype-natural\r\n"
      "subset = 가 나\r\n");
  ASSERT_TRUE(read.style);
  const Style& style = *read.style;
  EXPECT_EQ(style.fontFile, std::filesystem::path(u8"C:\\new\\tab\\x.ttf"));
  EXPECT_EQ(style.face, u"");  // the file's first face
  EXPECT_EQ(style.size, 12);
  EXPECT_EQ(style.colour, RGB(255, 128, 0));
  EXPECT_EQ(style.palette, (std::vector<gdi::COLORREF>{RGB(255, 0, 0), RGB(0xAB, 0xCD, 0xEF)}));
  EXPECT_EQ(style.quality, 6);
  EXPECT_EQ(style.subset, u"가 나");
  EXPECT_EQ(ParseStyleText("runeface_style = 1\n").style->face, u"굴림");  // as the program starts
}

// "bold" is the bold button: it turns any weight into bold, and takes bold away from a weight
// that says bold; without it the weight stands.
TEST(StyleFile, BoldSettlesTheWeight) {
  struct Case {
    const char* lines;
    int weight;
  };
  const Case cases[] = {
      {"bold = true\nweight = 300\n", 700},
      {"bold = false\nweight = 700\n", 0},
      {"bold = false\nweight = 300\n", 300},
      {"weight = 700\n", 700},
      {"bold = true\n", 700},
  };
  for (const Case& c : cases) {
    const StyleReading read = ParseStyleText(std::string("runeface_style = 1\n") + c.lines);
    ASSERT_TRUE(read.style) << c.lines;
    EXPECT_EQ(read.style->weight, c.weight) << c.lines;
  }
}

// A key this version does not know is skipped with a warning naming it and its line; the rest
// is read.
TEST(StyleFile, SkipsUnknownKeysAndSaysWhich) {
  const StyleReading read = ParseStyleText("runeface_style = 1\nglow = 3\nsize = 20\nsparkle_colour = FFFFFF\n");
  ASSERT_TRUE(read.style);
  EXPECT_EQ(read.style->size, 20);
  ASSERT_EQ(read.unknownKeys.size(), 2u);
  EXPECT_EQ(read.unknownKeys[0].key, "glow");
  EXPECT_EQ(read.unknownKeys[0].line, 2);
  EXPECT_EQ(read.unknownKeys[1].key, "sparkle_colour");
  EXPECT_EQ(UnknownStyleKeysMessage("my.rfstyle", read.unknownKeys),
            u"스타일 파일에서 모르는 항목을 건너뛰었습니다.\nmy.rfstyle\nglow (2번째 줄), sparkle_colour (4번째 줄)");
}

TEST(StyleFile, RefusesWhatItCannotReadAndSaysWhere) {
  struct Case {
    std::string text;
    StyleFileProblem problem;
    int line;
    std::string key;
  };
  const std::string v = "runeface_style = 1\n";
  const Case cases[] = {
      {"", StyleFileProblem::kNotStyle, 0, ""},
      {"size = 12\n", StyleFileProblem::kNotStyle, 0, ""},
      {"\x89PNG\r\n\x1a\n", StyleFileProblem::kNotUtf8, 1, ""},
      {v + "size 12\n", StyleFileProblem::kNoEquals, 2, ""},
      {v + "= 12\n", StyleFileProblem::kNoEquals, 2, ""},
      {v + "Size = 12\n", StyleFileProblem::kNoEquals, 2, ""},
      {v + "size = 12\nsize = 13\n", StyleFileProblem::kTwice, 3, "size"},
      {v + v, StyleFileProblem::kTwice, 2, "runeface_style"},
      {"runeface_style = one\n", StyleFileProblem::kBadValue, 1, "runeface_style"},
      {"runeface_style = 0\n", StyleFileProblem::kBadValue, 1, "runeface_style"},
      {v + "size = 28\n", StyleFileProblem::kBadValue, 2, "size"},
      {v + "size = 0\n", StyleFileProblem::kBadValue, 2, "size"},
      {v + "size = 12px\n", StyleFileProblem::kBadValue, 2, "size"},
      {v + "bold = yes\n", StyleFileProblem::kBadValue, 2, "bold"},
      {v + "weight = 1001\n", StyleFileProblem::kBadValue, 2, "weight"},
      {v + "smoothing = blurry\n", StyleFileProblem::kBadValue, 2, "smoothing"},
      {v + "colour = red\n", StyleFileProblem::kBadValue, 2, "colour"},
      {v + "palette = FF0000 nope\n", StyleFileProblem::kBadValue, 2, "palette"},
      {v + "seed = 4294967296\n", StyleFileProblem::kBadValue, 2, "seed"},
      {v + "seed = -1\n", StyleFileProblem::kBadValue, 2, "seed"},
      {v + "outline = 4\n", StyleFileProblem::kBadValue, 2, "outline"},
      {v + "width = -1\n", StyleFileProblem::kBadValue, 2, "width"},
      {v + "font_sha256 = abc\n", StyleFileProblem::kBadValue, 2, "font_sha256"},
      {v + "face = " + std::string(32, 'x') + "\n", StyleFileProblem::kBadValue, 2, "face"},
      {v + "subset = \"open\n", StyleFileProblem::kBadValue, 2, "subset"},
      {v + "subset = \"a\"b\"\n", StyleFileProblem::kBadValue, 2, "subset"},
      {v + "subset = \"\\x41\"\n", StyleFileProblem::kBadValue, 2, "subset"},
      {v + "subset = \"\\u12\"\n", StyleFileProblem::kBadValue, 2, "subset"},
      {v + "size = \"12\"\n", StyleFileProblem::kBadValue, 2, "size"},
      {std::string(kLargestStyleFile + 1, '#'), StyleFileProblem::kTooLarge, 0, ""},
  };
  for (const Case& c : cases) {
    const StyleReading read = ParseStyleText(c.text);
    EXPECT_FALSE(read.style) << c.text.substr(0, 80);
    EXPECT_EQ(read.error.problem, c.problem) << c.text.substr(0, 80);
    EXPECT_EQ(read.error.line, c.line) << c.text.substr(0, 80);
    EXPECT_EQ(read.error.key, c.key) << c.text.substr(0, 80);
  }
}

// A file from a later version is refused before any of its lines is judged, whatever they hold.
TEST(StyleFile, RefusesALaterVersionWithAMessage) {
  const StyleReading read = ParseStyleText("size = 99\nglitter = on\nruneface_style = 2\n");
  ASSERT_FALSE(read.style);
  EXPECT_EQ(read.error.problem, StyleFileProblem::kLaterVersion);
  EXPECT_EQ(read.error.version, 2);
  EXPECT_EQ(StyleFileErrorMessage("new.rfstyle", read.error),
            u"스타일 파일을 읽을 수 없습니다.\nnew.rfstyle\n새 버전의 Runeface가 저장한 스타일입니다 (버전 2). "
            u"이 Runeface는 버전 1까지 읽습니다.");
}

}  // namespace
}  // namespace rf
