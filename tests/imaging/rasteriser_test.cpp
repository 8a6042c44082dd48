#include "imaging/glyph_rasteriser.h"

#include <gtest/gtest.h>

#include <set>

#include "catalogue/emoticon_set.h"
#include "support/font_state_fixture.h"

namespace rf {
namespace {

class RasteriserTest : public test::FontStateFixture {
 protected:
  void SetUp() override {
    test::FontStateFixture::SetUp();
    // Unsmoothed, so that ink comes in the exact glyph colour.
    state->SetQuality(gdi::NONANTIALIASED_QUALITY);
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
  // The jamo rule: the rightmost ink of columns 1 to cx (rows 1 to cy) plus 3, else cx.
  int JamoWidth() const {
    const gdi::SIZE extent = GlyphExtent();
    for (int x = extent.cx; x >= 1; --x) {
      for (int y = extent.cy; y >= 1; --y) {
        if (gdi::GetPixel(*dc, x, y) != gdi::kWhite) return x + 3;
      }
    }
    return extent.cx;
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
  const gdi::SIZE extent = GlyphExtent();
  EXPECT_EQ(header.biHeight, extent.cy);
  EXPECT_TRUE(ColumnHasInk(0));
  // Measured again: the image is the advance less the blank columns cut off, plus one.
  const gdi::FontHandle& font = state->Font();
  gdi::SelectObject(*dc, font.get());
  gdi::FillRect(*dc, gdi::RECT{0, 0, side, side});
  const char16_t ga = u'가';
  gdi::TextOutW(*dc, 0, 0, &ga, 1);
  const int firstInk = FirstInkColumn(extent, *dc);
  ASSERT_GT(firstInk, 0);
  EXPECT_EQ(header.biWidth, extent.cx + 2 - firstInk);
  EXPECT_EQ(header.biSizeImage, gdi::Stride24(header.biWidth) * static_cast<gdi::DWORD>(extent.cy));
  EXPECT_TRUE(Colours().contains(colours.m_colour));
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
}

TEST_F(RasteriserTest, TheSlashIsPlainBlackTextWhileTheOptionIsChecked) {
  UseFont(test::kUnGungseo, -20);
  MakeSquare();
  ASSERT_TRUE(Render(u'/'));
  const int plainHeight = header.biHeight;
  for (const COLORREF c : Colours()) EXPECT_TRUE(gdi::GetRValue(c) == gdi::GetGValue(c) && gdi::GetGValue(c) == gdi::GetBValue(c)) << std::hex << c;
  EXPECT_LT(plainHeight, 20);  // the 12-pixel plain font
  EXPECT_TRUE(ColumnHasInk(0));

  slash.m_checked = false;
  ASSERT_TRUE(Render(u'/'));
  EXPECT_TRUE(Colours().contains(colours.m_colour));
  EXPECT_GT(header.biHeight, plainHeight);
}

TEST_F(RasteriserTest, JamoTakeTheirWidthFromTheirRightmostInk) {
  ASSERT_TRUE(Render(u'ㄱ'));
  EXPECT_EQ(header.biWidth, RightmostInk() + 3);
  EXPECT_LT(header.biWidth, GlyphExtent().cx + 2);  // narrower than the ordinary rule gives
  for (const gdi::BYTE quality : {gdi::NONANTIALIASED_QUALITY, gdi::ANTIALIASED_QUALITY}) {
    state->SetQuality(quality);
    for (const char16_t jamo : {u'ㄱ', u'ㅣ'}) {
      ASSERT_TRUE(Render(jamo));
      EXPECT_EQ(header.biWidth, JamoWidth()) << static_cast<int>(jamo);
    }
  }
  for (const char16_t other : {u'가', u'ㆍ'}) {
    ASSERT_TRUE(Render(other));
    const gdi::SIZE extent = GlyphExtent();
    EXPECT_GE(header.biWidth, RightmostInk() + 1) << static_cast<int>(other);
    EXPECT_LE(header.biWidth, extent.cx + 1) << static_cast<int>(other);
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
  colours.m_palette = {0x0000FF00};
  colours.m_randomPalette = true;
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
  for (const char16_t c : {u'\u0001', u'\u200B'}) {
    EXPECT_FALSE(Render(c)) << static_cast<int>(c);
    EXPECT_EQ(header.biWidth, side);
    EXPECT_EQ(header.biHeight, side);
  }
}

}  // namespace
}  // namespace rf
