#include "platform/gdi/gdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/fonts.h"
#include "support/temp_dir.h"

namespace rf::gdi {
namespace {

LOGFONTW Face(std::u16string_view name, int height, BYTE quality = DEFAULT_QUALITY) {
  LOGFONTW logFont;
  logFont.lfHeight = height;
  logFont.lfCharSet = DEFAULT_CHARSET;
  logFont.lfQuality = quality;
  std::copy(name.begin(), name.end(), logFont.lfFaceName);
  return logFont;
}

// A 64 x 64 white canvas with one unit drawn at (4, 4) in the given colour.
struct Canvas {
  explicit Canvas(const Font* font, char16_t unit = u'가', COLORREF colour = 0) {
    BITMAPINFOHEADER header;
    header.biWidth = 64;
    header.biHeight = 64;
    bitmap = CreateDIBSection(header);
    dc = CreateCompatibleDC();
    SelectObject(*dc, bitmap.get());
    SelectObject(*dc, const_cast<Font*>(font));
    FillRect(*dc, RECT{0, 0, 64, 64});
    SetTextColor(*dc, colour);
    GetTextExtentPoint32W(*dc, &unit, 1, &extent);
    drawn = TextOutW(*dc, 4, 4, &unit, 1);
  }
  int InkPixels() const {
    int count = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) count += GetPixel(*dc, x, y) != kWhite;
    }
    return count;
  }
  BitmapHandle bitmap;
  DcHandle dc;
  SIZE extent;
  bool drawn = false;
};

TEST(DrawingLayer, FindsFacesByNameWithTheWindowsKoreanNamesAliased) {
  struct Case {
    std::u16string_view face;
    std::u16string_view family;
  };
  const Case cases[] = {
      {u"나눔고딕", u"NanumGothic"}, {u"NanumGothic", u"NanumGothic"}, {u"굴림", u"NanumGothic"},
      {u"Gulim", u"NanumGothic"},     {u"돋움", u"UnDotum"},           {u"바탕", u"UnBatang"},
      {u"Batang", u"UnBatang"},       {u"궁서", u"UnGungseo"},         {u"DejaVu Sans", u"DejaVu Sans"},
  };
  for (const auto& c : cases) {
    const FontHandle font = CreateFontIndirectW(Face(c.face, -12));
    ASSERT_TRUE(font) << std::string(c.face.begin(), c.face.end());
    EXPECT_EQ(ActualFamilyOf(*font), c.family);
  }
  // An unknown face still draws Hangul.
  const FontHandle unknown = CreateFontIndirectW(Face(u"No Such Face 123", -12));
  ASSERT_TRUE(unknown);
  EXPECT_GT(Canvas(unknown.get()).InkPixels(), 10);
  EXPECT_FALSE(CreateFontIndirectW(Face(u"굴림", -5000)));
}

TEST(DrawingLayer, MeasuresAndDrawsAKoreanFontAtSeveralSizes) {
  int previousHeight = 0;
  int previousInk = 0;
  for (const int pixels : {8, 12, 16, 24}) {
    const FontHandle font = CreateFontIndirectW(Face(u"나눔고딕", -pixels));
    ASSERT_TRUE(font);
    const Canvas canvas(font.get());
    ASSERT_TRUE(canvas.drawn);
    EXPECT_GE(canvas.extent.cy, pixels) << pixels;
    EXPECT_LE(canvas.extent.cy, pixels * 3 / 2 + 1) << pixels;
    EXPECT_GT(canvas.extent.cx, pixels / 2) << pixels;
    EXPECT_GT(canvas.extent.cy, previousHeight);
    EXPECT_GT(canvas.InkPixels(), previousInk);
    previousHeight = canvas.extent.cy;
    previousInk = canvas.InkPixels();
    // All ink lies in the cell at (4, 4).
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        if (GetPixel(*canvas.dc, x, y) == kWhite) continue;
        EXPECT_TRUE(x >= 4 && x < 4 + canvas.extent.cx + 1 && y >= 4 && y < 4 + canvas.extent.cy) << x << "," << y;
      }
    }
  }
}

TEST(DrawingLayer, QualityDecidesHowEdgesAreSmoothed) {
  auto census = [](BYTE quality) {
    const FontHandle font = CreateFontIndirectW(Face(u"나눔고딕", -16, quality));
    const Canvas canvas(font.get(), u'가', 0);
    int grey = 0, coloured = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const COLORREF p = GetPixel(*canvas.dc, x, y);
        if (p == kWhite || p == 0) continue;
        if (GetRValue(p) == GetGValue(p) && GetGValue(p) == GetBValue(p)) ++grey;
        else ++coloured;
      }
    }
    return std::make_pair(grey, coloured);
  };
  EXPECT_EQ(census(NONANTIALIASED_QUALITY), std::make_pair(0, 0));
  const auto standard = census(ANTIALIASED_QUALITY);
  EXPECT_GT(standard.first, 0);
  EXPECT_EQ(standard.second, 0);
  EXPECT_GT(census(CLEARTYPE_QUALITY).second, 0);
  EXPECT_GT(census(CLEARTYPE_NATURAL_QUALITY).second, 0);
  EXPECT_NE(census(CLEARTYPE_QUALITY), census(CLEARTYPE_NATURAL_QUALITY));
}

TEST(DrawingLayer, BoldAndItalicAreMadeUpWhereTheFamilyLacksThem) {
  LOGFONTW regular = Face(u"궁서", -20);
  LOGFONTW bold = regular;
  bold.lfWeight = FW_BOLD;
  const FontHandle plainFont = CreateFontIndirectW(regular);
  const FontHandle boldFont = CreateFontIndirectW(bold);
  ASSERT_TRUE(plainFont && boldFont);
  EXPECT_TRUE(SynthesisOf(*boldFont).bold);
  const Canvas plainCanvas(plainFont.get()), boldCanvas(boldFont.get());
  EXPECT_GT(boldCanvas.InkPixels(), plainCanvas.InkPixels() * 11 / 10);
  EXPECT_EQ(boldCanvas.extent.cx, plainCanvas.extent.cx + 1);

  LOGFONTW ownBold = Face(u"나눔고딕", -20);
  ownBold.lfWeight = FW_BOLD;
  const FontHandle nanumBold = CreateFontIndirectW(ownBold);
  EXPECT_FALSE(SynthesisOf(*nanumBold).bold);

  // Slant: the top of "l" lies further right than its foot.
  LOGFONTW italic = Face(u"나눔고딕", -24);
  italic.lfItalic = 1;
  const FontHandle italicFont = CreateFontIndirectW(italic);
  ASSERT_TRUE(italicFont);
  EXPECT_TRUE(SynthesisOf(*italicFont).italic);
  const Canvas slanted(italicFont.get(), u'l');
  auto inkX = [&](int y) {
    for (int x = 0; x < 64; ++x) {
      if (GetPixel(*slanted.dc, x, y) != kWhite) return x;
    }
    return -1;
  };
  int top = -1, bottom = -1;
  for (int y = 0; y < 64 && top < 0; ++y) top = inkX(y) >= 0 ? y : -1;
  for (int y = 63; y >= 0 && bottom < 0; --y) bottom = inkX(y) >= 0 ? y : -1;
  ASSERT_GE(top, 0);
  EXPECT_GT(inkX(top), inkX(bottom) + 1);
}

TEST(DrawingLayer, ACustomWidthScalesTheGlyphs) {
  LOGFONTW narrow = Face(u"나눔고딕", -24);
  narrow.lfWidth = -6;
  LOGFONTW wide = narrow;
  wide.lfWidth = -18;
  const Canvas normalCanvas(CreateFontIndirectW(Face(u"나눔고딕", -24)).get());
  const FontHandle narrowFont = CreateFontIndirectW(narrow);
  const FontHandle wideFont = CreateFontIndirectW(wide);
  const Canvas narrowCanvas(narrowFont.get()), wideCanvas(wideFont.get());
  EXPECT_LT(narrowCanvas.extent.cx, normalCanvas.extent.cx);
  EXPECT_GT(wideCanvas.extent.cx, normalCanvas.extent.cx);
  EXPECT_EQ(narrowCanvas.extent.cy, normalCanvas.extent.cy);
}

TEST(DrawingLayer, ControlCharactersLeaveNoInk) {
  const FontHandle font = CreateFontIndirectW(Face(u"굴림", -12));
  for (const char16_t unit : {u'\u0001', u'\t', u' ', char16_t(0xD800)}) {
    const Canvas canvas(font.get(), unit);
    EXPECT_TRUE(canvas.drawn);
    EXPECT_EQ(canvas.InkPixels(), 0) << static_cast<int>(unit);
  }
}

TEST(DrawingLayer, ThePrivateFontTableCountsAdditions) {
  test::TempDir dir;
  const auto file = dir.path() / "private.ttf";
  std::filesystem::copy_file(test::kDejaVuSans, file);
  EXPECT_FALSE(GetFontResourceFaceName(file));
  EXPECT_EQ(AddFontResourceW(file), 1);
  EXPECT_EQ(AddFontResourceW(file), 1);
  EXPECT_EQ(GetFontResourceFaceName(file), u"DejaVu Sans");
  EXPECT_TRUE(RemoveFontResourceW(file));
  EXPECT_EQ(GetFontResourceFaceName(file), u"DejaVu Sans");  // added twice, removed once
  EXPECT_TRUE(RemoveFontResourceW(file));
  EXPECT_FALSE(GetFontResourceFaceName(file));
  EXPECT_FALSE(RemoveFontResourceW(file));

  const auto notAFont = dir.path() / "text.ttf";
  std::ofstream(notAFont) << "not a font";
  EXPECT_EQ(AddFontResourceW(notAFont), 0);
  EXPECT_EQ(AddFontResourceW(dir.path() / "missing.ttf"), 0);
  EXPECT_EQ(GetFontResourceFaceName(test::kNanumGothic), std::nullopt);
  EXPECT_EQ(AddFontResourceW(test::kNanumGothic), 1);
  EXPECT_EQ(GetFontResourceFaceName(test::kNanumGothic), u"나눔고딕");  // the Korean name first
  RemoveFontResourceW(test::kNanumGothic);
}

TEST(DrawingLayer, ContextsFillCopyAndReadPixels) {
  BITMAPINFOHEADER header;
  header.biWidth = 4;
  header.biHeight = 3;
  const BitmapHandle source = CreateDIBSection(header);
  const DcHandle dc = CreateCompatibleDC();
  SelectObject(*dc, source.get());
  EXPECT_EQ(GetPixel(*dc, 0, 0), 0u);  // a new bitmap is black
  FillRect(*dc, RECT{0, 0, 4, 3});
  EXPECT_EQ(GetPixel(*dc, 3, 2), kWhite);
  EXPECT_EQ(GetPixel(*dc, 4, 0), CLR_INVALID);

  const BitmapHandle target = CreateCompatibleBitmap(*dc, 4, 3);
  const DcHandle targetDc = CreateCompatibleDC(dc.get());
  SelectObject(*targetDc, target.get());
  EXPECT_TRUE(BitBlt(*targetDc, 0, 0, 4, 3, *dc, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(*targetDc, 2, 1), kWhite);

  // The top-left 5 x 2 region: bottom row first, the column beyond the bitmap white.
  BITMAPINFOHEADER region;
  region.biWidth = 5;
  region.biHeight = 2;
  std::vector<std::uint8_t> bits(Stride24(5) * 2, 0x11);
  EXPECT_EQ(GetDIBits(*dc, *source, 0, 2, bits, region, DIB_RGB_COLORS), 2);
  EXPECT_EQ(Stride24(5), 16u);
  EXPECT_TRUE(std::all_of(bits.begin(), bits.begin() + 15, [](std::uint8_t b) { return b == 0xFF; }));
  EXPECT_EQ(bits[15], 0);  // padding
  std::vector<std::uint8_t> small(10);
  EXPECT_EQ(GetDIBits(*dc, *source, 0, 2, small, region, DIB_RGB_COLORS), 0);
}

}  // namespace
}  // namespace rf::gdi
