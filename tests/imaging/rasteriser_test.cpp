#include "imaging/glyph_rasteriser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "catalogue/emoticon_set.h"
#include "support/font_engine.h"
#include "support/font_state_fixture.h"

namespace rf {
namespace {

class RasteriserTest : public test::FontStateFixture {
 protected:
  void SetUp() override {
    test::FontStateFixture::SetUp();
    // Unsmoothed, so that ink comes in the exact glyph colour.
    state->SetQuality(NONANTIALIASED_QUALITY);
    MakeSquare();
  }
  void MakeSquare() {
    side = 2 * std::abs(state->LogFont().lfHeight);
    header = GlyphSquareHeader(side);
    bitmap = gdi::CreateDIBSection(header);
    dc = gdi::CreateCompatibleDC();
    gdi::SelectObject(*dc, bitmap.get());
  }
  bool Render(char16_t c, const EmoticonSet* set = nullptr) {
    return RenderGlyph(set, side, header, c, *dc, GlyphSources{*state, colours, slash});
  }
  // The text extent of `c` in the current font, as the drawing layer measures it.
  gdi::SIZE Extent(char16_t c) const {
    const gdi::DcHandle measuring = gdi::CreateCompatibleDC();
    gdi::SelectObject(*measuring, state->Font().get());
    gdi::SIZE extent{};
    EXPECT_TRUE(gdi::GetTextExtentPoint32W(*measuring, &c, 1, &extent));
    return extent;
  }
  bool ColumnHasInk(int x) const {
    for (int y = 0; y < header.biHeight; ++y) {
      if (gdi::GetPixel(*dc, x, y) != gdi::kWhite) return true;
    }
    return false;
  }
  int RightmostInk() const {
    for (int x = side - 1; x >= 0; --x) {
      if (ColumnHasInk(x)) return x;
    }
    return -1;
  }
  // The square's pixels, a column at a time.
  std::vector<COLORREF> Pixels(const gdi::DeviceContext& from) const {
    std::vector<COLORREF> pixels;
    for (int x = 0; x < side; ++x) {
      for (int y = 0; y < side; ++y) pixels.push_back(gdi::GetPixel(from, x, y));
    }
    return pixels;
  }
  std::set<COLORREF> Colours() const {
    std::set<COLORREF> found;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) found.insert(gdi::GetPixel(*dc, x, y));
    }
    return found;
  }

  GlyphColours colours;
  SlashOption slash;
  int side = 0;
  gdi::BITMAPINFOHEADER header;
  gdi::BitmapHandle bitmap;
  gdi::DcHandle dc;
};

TEST_F(RasteriserTest, TrimsAGlyphToItsFirstInkColumn) {
  EXPECT_EQ(side, 24);
  ASSERT_TRUE(Render(u'가'));
  // NanumGothic's 가 at 12 pixels has a cell of 11 x 14 and, drawn at the left edge, one blank
  // column before its ink. The image starts at its ink and is the advance less the blank column,
  // plus one: 11 wide, in rows of 33 bytes padded to 36.
  const gdi::SIZE extent = Extent(u'가');
  EXPECT_EQ(extent.cx, 11);
  EXPECT_EQ(extent.cy, 14);
  EXPECT_EQ(header.biHeight, 14);
  EXPECT_TRUE(ColumnHasInk(0));
  EXPECT_EQ(header.biWidth, 11);
  EXPECT_EQ(header.biSizeImage, 36u * 14u);

  const gdi::FontHandle& font = state->Font();
  gdi::SelectObject(*dc, font.get());
  gdi::FillRect(*dc, gdi::RECT{0, 0, side, side});
  const char16_t ga = u'가';
  gdi::TextOutW(*dc, 0, 0, &ga, 1);
  EXPECT_FALSE(ColumnHasInk(0));
  EXPECT_TRUE(ColumnHasInk(1));
  EXPECT_EQ(FirstInkColumn(extent, *dc), 2);  // one more than the column
  EXPECT_TRUE(Colours().contains(colours.Colour()));
}

// Moved to its first ink column, a glyph is the one drawn that far to the left, even where its
// ink ran past the square's right edge.
TEST_F(RasteriserTest, AGlyphIsMovedAsDrawingItFurtherLeftWouldEvenPastTheSquare) {
  const char16_t c = u'가';
  const auto drawnAt = [&](int x) {
    const gdi::BitmapHandle square = gdi::CreateDIBSection(GlyphSquareHeader(side));
    const gdi::DcHandle squareDc = gdi::CreateCompatibleDC();
    gdi::SelectObject(*squareDc, square.get());
    gdi::SelectObject(*squareDc, state->Font().get());
    gdi::FillRect(*squareDc, gdi::RECT{0, 0, side, side});
    gdi::SetTextColor(*squareDc, colours.Colour());
    gdi::TextOutW(*squareDc, x, 0, &c, 1);
    return Pixels(*squareDc);
  };
  for (const bool wide : {false, true}) {
    if (wide) state->SetCharWidth(side);
    const std::vector<COLORREF> atZero = drawnAt(0);
    int shift = 0;
    while (shift < side && std::all_of(atZero.begin() + shift * side, atZero.begin() + (shift + 1) * side,
                                       [](COLORREF p) { return p == gdi::kWhite; })) {
      ++shift;
    }
    ASSERT_TRUE(Render(c)) << wide;
    ASSERT_GT(shift, 0) << wide;
    ASSERT_EQ(Extent(c).cx > side, wide) << Extent(c).cx;  // within the square, then past it
    EXPECT_EQ(Pixels(*dc), drawnAt(-shift)) << wide;
  }
}

TEST_F(RasteriserTest, ASpaceIsThePlainFontsSpaceWhateverTheFont) {
  ASSERT_TRUE(Render(u' '));
  const gdi::SIZE small{header.biWidth, header.biHeight};
  EXPECT_EQ(Colours(), std::set<COLORREF>{gdi::kWhite});
  UseFont(test::kUnGungseo, -26);
  MakeSquare();
  ASSERT_TRUE(Render(u' '));
  EXPECT_EQ(header.biWidth, small.cx);
  EXPECT_EQ(header.biHeight, small.cy);
  EXPECT_GT(small.cx, 0);

  // Its width and height are those of the plain font's space, which is taller than it is wide.
  const gdi::DcHandle plainDc = gdi::CreateCompatibleDC();
  gdi::SelectObject(*plainDc, state->PlainFont().get());
  const char16_t space = u' ';
  gdi::SIZE plain{};
  ASSERT_TRUE(gdi::GetTextExtentPoint32W(*plainDc, &space, 1, &plain));
  ASSERT_LT(plain.cx, plain.cy);
  EXPECT_EQ(small.cx, plain.cx);
  EXPECT_EQ(small.cy, plain.cy);
}

TEST_F(RasteriserTest, TheSlashIsPlainBlackTextWhileTheOptionIsChecked) {
  UseFont(test::kUnGungseo, -20);
  MakeSquare();
  ASSERT_TRUE(Render(u'/'));
  const int plainHeight = header.biHeight;
  for (const COLORREF c : Colours()) EXPECT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c)) << std::hex << c;
  EXPECT_LT(plainHeight, 20);  // the 12-pixel plain font
  EXPECT_TRUE(ColumnHasInk(0));

  slash.m_checked = false;
  ASSERT_TRUE(Render(u'/'));
  EXPECT_TRUE(Colours().contains(colours.Colour()));
  EXPECT_GT(header.biHeight, plainHeight);
}

TEST_F(RasteriserTest, JamoTakeTheirWidthFromTheirRightmostInk) {
  ASSERT_TRUE(Render(u'ㄱ'));
  EXPECT_EQ(header.biWidth, RightmostInk() + 3);
  EXPECT_LT(header.biWidth, Extent(u'ㄱ').cx + 2);  // narrower than the ordinary rule gives

  // Widths of NanumGothic at 12 pixels (a cell 11 wide), monochrome and smoothed. The
  // compatibility jamo (ㄱ U+3131 to ㅣ U+3163) are their rightmost ink plus 3; column 0 is not
  // looked at, so the monochrome ㅣ, whose ink is all in that column, takes the cell width. Others,
  // even the jamo-like ㆍ and ㆎ after the range, are the advance less the blank columns, plus one.
  struct Case {
    char16_t c;
    int mono;
    int smoothed;
  };
  const Case cases[] = {
      {u'ㄱ', 7, 9},   {u'ㄴ', 7, 9},  {u'ㅎ', 9, 9},   {u'ㅏ', 5, 5}, {u'ㅐ', 6, 7}, {u'ㅡ', 13, 13},
      {u'ㅢ', 11, 12}, {u'ㅣ', 11, 4}, {u'가', 11, 12}, {u'ㆍ', 7, 7}, {u'ㆎ', 8, 9},
  };
#if defined(_WIN32)
  // GDI hints two of them differently: the monochrome ㄱ a column wider, and the smoothed ㅣ with
  // its ink in column 0 too, so that it takes the cell width.
  const std::vector<Case> engineCases = {{u'ㄱ', 8, 9}, {u'ㅣ', 11, 11}};
#else
  const std::vector<Case> engineCases;
#endif
  auto expected = [&](const Case& c, gdi::BYTE quality) {
    const auto own = std::find_if(engineCases.begin(), engineCases.end(), [&](const Case& e) { return e.c == c.c; });
    const Case& use = own != engineCases.end() ? *own : c;
    return quality == NONANTIALIASED_QUALITY ? use.mono : use.smoothed;
  };
  for (const gdi::BYTE quality : {NONANTIALIASED_QUALITY, ANTIALIASED_QUALITY}) {
    state->SetQuality(quality);
    for (const Case& c : cases) {
      ASSERT_TRUE(Render(c.c));
      EXPECT_EQ(header.biWidth, expected(c, quality))
          << std::hex << static_cast<int>(c.c) << " quality " << static_cast<int>(quality);
    }
  }
}

TEST_F(RasteriserTest, LetterSpacingNarrowsOrWidensEveryImage) {
  ASSERT_TRUE(Render(u'가'));
  const int width = header.biWidth;
  state->SetLetterSpacing(3);
  ASSERT_TRUE(Render(u'가'));
  EXPECT_EQ(header.biWidth, width - 3);
  state->SetLetterSpacing(-2);
  ASSERT_TRUE(Render(u'가'));
  EXPECT_EQ(header.biWidth, width + 2);
  state->SetLetterSpacing(100);  // cut to 6, more than "i" is wide
  ASSERT_TRUE(Render(u'i'));
  EXPECT_LE(header.biWidth, 0);
  EXPECT_EQ(header.biSizeImage, 0u);
}

TEST_F(RasteriserTest, RandomColoursComeFromTheMapAndOutsidersAreBlack) {
  GlyphColours mapColours;
  SlashOption mapSlash;
  RandomGenerator random;
  std::filesystem::path folder;
  test::ScriptedMessageBox boxes;
  EmoticonSet set(mapColours, mapSlash, random, CatalogueContext{folder, boxes});
  set.BuildSubset(u"가");
  colours.UsePalette(u"green", {0x0000FF00});
  mapColours = colours;
  set.AssignColours();
  ASSERT_TRUE(Render(u'가', &set));
  EXPECT_TRUE(Colours().contains(0x0000FF00));
  ASSERT_TRUE(Render(u'나', &set));
  EXPECT_TRUE(Colours().contains(0u));
  EXPECT_FALSE(Colours().contains(0x0000FF00));
  EXPECT_EQ(set.Colours().size(), 1u);
}

TEST_F(RasteriserTest, AGlyphWithoutInkFailsAndLeavesTheSquareHeader) {
  for (const char16_t c : {u'\u0001', test::kInklessCharacter}) {
    EXPECT_FALSE(Render(c)) << static_cast<int>(c);
    EXPECT_EQ(header.biWidth, side);
    EXPECT_EQ(header.biHeight, side);
  }
}

}  // namespace
}  // namespace rf
