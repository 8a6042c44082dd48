#include "platform/gdi/gdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/text.h"
#if defined(_WIN32)
#include "platform/gdi/win32/objects.h"
#endif
#include "support/files.h"
#include "support/fonts.h"
#include "support/temp_dir.h"

namespace rf::gdi {
namespace {

constexpr COLORREF kRed = 0x000000FF;

// Where an expectation is a property of the font engine rather than of the layer's meanings, it
// is given per target: FreeType on Linux, the system's GDI on Windows (tested here under Wine).
#if defined(_WIN32)
// Wine's FreeType is built without subpixel rendering, so ClearType comes out in grey there; the
// coloured fringes are for a real Windows to show.
constexpr bool kClearTypeHasFringes = false;
// GDI draws a lone surrogate as the face's box for a missing glyph.
constexpr bool kLoneSurrogateLeavesNoInk = false;
// GDI draws the underline where the face puts it, below the cell at small sizes.
constexpr bool kDecorationsInsideTheCell = false;
// Wine chooses among a family's faces by bold or not, so a light weight gets the regular face; a
// real Windows (and fontconfig) takes the nearest weight.
constexpr bool kLightWeightFindsTheLightFace = false;
#else
constexpr bool kClearTypeHasFringes = true;
constexpr bool kLoneSurrogateLeavesNoInk = true;
constexpr bool kDecorationsInsideTheCell = true;
constexpr bool kLightWeightFindsTheLightFace = true;
#endif

// The faces that adding one single-face file makes: GDI may make more than the file holds (Wine
// adds a vertical "@" face beside a face with Hangul).
void ExpectOneFaceAdded(int added, const std::filesystem::path& file) {
#if defined(_WIN32)
  EXPECT_GE(added, 1) << file;
#else
  EXPECT_EQ(added, 1) << file;
#endif
}

LOGFONTW Face(std::u16string_view name, int height, BYTE quality = DEFAULT_QUALITY) {
  LOGFONTW logFont;
  logFont.lfHeight = height;
  logFont.lfCharSet = DEFAULT_CHARSET;
  logFont.lfQuality = quality;
  std::copy(name.begin(), name.end(), logFont.lfFaceName);
  return logFont;
}

// A 64 x 64 white canvas with one unit (or a text) measured and drawn at (4, 4) in the given colour.
struct Canvas {
  explicit Canvas(const Font* font, char16_t unit = u'가', COLORREF colour = 0)
      : Canvas(font, std::u16string_view(&unit, 1), colour) {}
  Canvas(const Font* font, std::u16string_view text, COLORREF colour = 0) {
    BITMAPINFOHEADER header;
    header.biWidth = 64;
    header.biHeight = 64;
    bitmap = CreateDIBSection(header);
    dc = CreateCompatibleDC();
    SelectObject(*dc, bitmap.get());
    SelectObject(*dc, const_cast<Font*>(font));
    FillRect(*dc, RECT{0, 0, 64, 64});
    SetTextColor(*dc, colour);
    measured = GetTextExtentPoint32W(*dc, text.data(), static_cast<int>(text.size()), &extent);
    drawn = TextOutW(*dc, 4, 4, text.data(), static_cast<int>(text.size()));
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
  SIZE extent{};
  bool measured = false;
  bool drawn = false;
};

TEST(DrawingLayer, FindsFacesByNameWithTheWindowsKoreanNamesAliased) {
  struct Case {
    std::u16string_view face;
    std::u16string_view family;
  };
  const Case cases[] = {
      {u"나눔고딕", u"NanumGothic"},
      {u"NanumGothic", u"NanumGothic"},
      {u"굴림", u"NanumGothic"},
      {u"Gulim", u"NanumGothic"},
      {u"돋움", u"UnDotum"},
      {u"바탕", u"UnBatang"},
      {u"Batang", u"UnBatang"},
      {u"궁서", u"UnGungseo"},
      {u"DejaVu Sans", u"DejaVu Sans"},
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
  if (kClearTypeHasFringes) {
    EXPECT_GT(census(CLEARTYPE_QUALITY).second, 0);
    EXPECT_GT(census(CLEARTYPE_NATURAL_QUALITY).second, 0);
    EXPECT_NE(census(CLEARTYPE_QUALITY), census(CLEARTYPE_NATURAL_QUALITY));
  } else {
    // Smoothed all the same, not drawn as with NONANTIALIASED_QUALITY.
    EXPECT_GT(census(CLEARTYPE_QUALITY).first, 0);
    EXPECT_GT(census(CLEARTYPE_NATURAL_QUALITY).first, 0);
  }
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
    if (unit == 0xD800 && !kLoneSurrogateLeavesNoInk) continue;
    const Canvas canvas(font.get(), unit);
    EXPECT_TRUE(canvas.drawn);
    EXPECT_EQ(canvas.InkPixels(), 0) << static_cast<int>(unit);
  }
}

// The ink of a canvas cut to the box that holds it: a glyph's picture wherever it was drawn.
struct InkBox {
  int left = 64, top = 64, right = -1, bottom = -1;
  std::vector<COLORREF> pixels;
  bool operator==(const InkBox& other) const {
    return right - left == other.right - other.left && bottom - top == other.bottom - other.top && pixels == other.pixels;
  }
};

InkBox InkBoxOf(const Canvas& canvas) {
  InkBox box;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      if (GetPixel(*canvas.dc, x, y) == kWhite) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  }
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) box.pixels.push_back(GetPixel(*canvas.dc, x, y));
  }
  return box;
}

// A Latin face lacks Hangul: the fallback face draws it as that face alone draws it, in the font's
// cell and on its line, and without one it is measured but left undrawn. What the face has is its
// own whatever the fallback.
TEST(DrawingLayer, AFallbackFaceDrawsWhatTheFontLacks) {
  const LOGFONTW latin = Face(u"DejaVu Sans", -20);
  const FontHandle plain = CreateFontWithFallback(latin, std::nullopt);
  ASSERT_TRUE(plain);
  const InkBox ownA = InkBoxOf(Canvas(plain.get(), u'A'));
  struct Case {
    const char* name;
    FontHandle font;
    UnitFace hangul;
    std::u16string_view drawnAs;  // the face whose own 가 it is; empty: none
  };
  const Case cases[] = {
      {"the system's face, as every font has it", CreateFontIndirectW(latin), UnitFace::Fallback, kSystemFace},
      {"바탕", CreateFontWithFallback(latin, u"바탕"), UnitFace::Fallback, u"바탕"},
      {"none", CreateFontWithFallback(latin, std::nullopt), UnitFace::Missing, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.font);
    EXPECT_EQ(FacesOfUnits(*c.font, u"A가\u0001"), (std::vector<UnitFace>{UnitFace::Own, c.hangul, UnitFace::Missing}));
    const Canvas a(c.font.get(), u'A');
    EXPECT_TRUE(InkBoxOf(a) == ownA);
    const Canvas hangul(c.font.get(), u'가');
    ASSERT_TRUE(hangul.measured && hangul.drawn);
    EXPECT_EQ(hangul.extent.cy, a.extent.cy);
    EXPECT_GT(hangul.extent.cx, 0);
    if (c.drawnAs.empty()) {
      EXPECT_EQ(hangul.InkPixels(), 0);
      continue;
    }
    const FontHandle alone = CreateFontIndirectW(Face(c.drawnAs, -20));
    const InkBox ink = InkBoxOf(hangul);
    EXPECT_TRUE(ink == InkBoxOf(Canvas(alone.get(), u'가')));
    const std::u16string_view other = c.drawnAs == u"바탕" ? kSystemFace : u"바탕";
    EXPECT_FALSE(ink == InkBoxOf(Canvas(CreateFontIndirectW(Face(other, -20)).get(), u'가')));
    // Within the font's cell, drawn at (4, 4).
    EXPECT_GE(ink.top, 4);
    EXPECT_LT(ink.bottom, 4 + a.extent.cy);
  }
  // A face that has Hangul draws it itself.
  EXPECT_EQ(FacesOfUnits(*CreateFontWithFallback(Face(u"굴림", -12), u"바탕"), u"가"), std::vector<UnitFace>{UnitFace::Own});
}

// The effects are drawn round what the fallback face draws, and round nothing where no face draws.
TEST(DrawingLayer, EffectsFollowTheFallbackFace) {
  const LOGFONTW latin = Face(u"DejaVu Sans", -20);
  TextEffects effects;
  effects.outline = 1;
  effects.outlineColour = kRed;
  effects.shadow = 2;
  effects.shadowColour = kRed;
  for (const auto& fallback : {std::optional<std::u16string_view>(u"바탕"), std::optional<std::u16string_view>()}) {
    const FontHandle font = CreateFontWithFallback(latin, fallback);
    ASSERT_TRUE(font);
    Canvas canvas(font.get(), u'가');
    FillRect(*canvas.dc, RECT{0, 0, 64, 64});
    const char16_t unit = u'가';
    ASSERT_TRUE(TextOutWithEffects(*canvas.dc, 4, 4, &unit, 1, effects));
    int red = 0;
    int black = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        red += GetPixel(*canvas.dc, x, y) == kRed;
        black += GetPixel(*canvas.dc, x, y) == 0;
      }
    }
    EXPECT_EQ(red > 0, fallback.has_value());
    EXPECT_EQ(black > 0, fallback.has_value());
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
  ExpectOneFaceAdded(AddFontResourceW(test::kNanumGothic), test::kNanumGothic);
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

#if defined(_WIN32)
// The system does not delete a bitmap that a context holds (Wine puts the deletion off, Windows
// refuses it and the bitmap leaks): an object deleted while selected leaves its contexts first,
// which hold their own objects again; a context deleted first is forgotten by its objects.
TEST(DrawingLayer, AnObjectDeletedWhileSelectedLeavesItsContextsFirst) {
  BITMAPINFOHEADER header;
  header.biWidth = 8;
  header.biHeight = 8;
  const DcHandle dc = CreateCompatibleDC();
  const DcHandle other = CreateCompatibleDC();
  ASSERT_TRUE(dc && other);
  const HGDIOBJ ownBitmap = ::GetCurrentObject(dc->handle, OBJ_BITMAP);
  const HGDIOBJ ownFont = ::GetCurrentObject(dc->handle, OBJ_FONT);
  BitmapHandle bitmap = CreateDIBSection(header);
  FontHandle font = CreateFontIndirectW(Face(u"굴림", -12));
  ASSERT_TRUE(bitmap && font);
  const HGDIOBJ bitmapHandle = bitmap->handle;
  const HGDIOBJ fontHandle = font->handle;
  SelectObject(*dc, bitmap.get());
  SelectObject(*dc, font.get());
  SelectObject(*other, font.get());
  ASSERT_EQ(::GetCurrentObject(dc->handle, OBJ_BITMAP), bitmapHandle);
  ASSERT_EQ(::GetCurrentObject(other->handle, OBJ_FONT), fontHandle);

  bitmap.reset();
  font.reset();
  EXPECT_EQ(::GetCurrentObject(dc->handle, OBJ_BITMAP), ownBitmap);
  EXPECT_EQ(::GetCurrentObject(dc->handle, OBJ_FONT), ownFont);
  EXPECT_EQ(::GetCurrentObject(other->handle, OBJ_FONT), ownFont);
  EXPECT_EQ(::GetObjectType(bitmapHandle), 0u);
  EXPECT_EQ(::GetObjectType(fontHandle), 0u);
  EXPECT_EQ(CurrentFont(*dc), nullptr);
  EXPECT_FALSE(FillRect(*dc, RECT{0, 0, 8, 8}));  // no bitmap to fill

  // The other way round: the context goes first, and the objects then go on their own.
  DcHandle brief = CreateCompatibleDC();
  BitmapHandle kept = CreateDIBSection(header);
  FontHandle keptFont = CreateFontIndirectW(Face(u"굴림", -12));
  ASSERT_TRUE(brief && kept && keptFont);
  SelectObject(*brief, kept.get());
  SelectObject(*brief, keptFont.get());
  brief.reset();
  EXPECT_EQ(kept->selectedInto, nullptr);
  EXPECT_TRUE(keptFont->selectedInto.empty());
  const HGDIOBJ keptHandle = kept->handle;
  kept.reset();
  EXPECT_EQ(::GetObjectType(keptHandle), 0u);
}
#endif

// The brush's colour decides what FillRect and FrameRect paint; a frame is the one-pixel border
// just inside its rectangle, clipped to the bitmap. The picture as rows, '#' red, '.' white.
TEST(DrawingLayer, TheBrushColourFillsAndFrames) {
  const DcHandle dc = CreateCompatibleDC();
  BITMAPINFOHEADER header;
  header.biWidth = 6;
  header.biHeight = 5;
  const BitmapHandle bitmap = CreateDIBSection(header);
  SelectObject(*dc, bitmap.get());
  FillRect(*dc, RECT{0, 0, 6, 5});
  EXPECT_EQ(SetDCBrushColor(*dc, kRed), kWhite);
  EXPECT_TRUE(FrameRect(*dc, RECT{1, 1, 5, 4}));
  EXPECT_TRUE(FrameRect(*dc, RECT{5, 4, 9, 9}));  // only its top-left pixel lies on the bitmap
  EXPECT_TRUE(FrameRect(*dc, RECT{3, 0, 3, 2}));  // empty: nothing
  std::string rows;
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) rows += GetPixel(*dc, x, y) == kRed ? '#' : GetPixel(*dc, x, y) == kWhite ? '.' : '?';
    rows += '\n';
  }
  EXPECT_EQ(rows,
            "......\n"
            ".####.\n"
            ".#..#.\n"
            ".####.\n"
            ".....#\n");
  EXPECT_EQ(SetDCBrushColor(*dc, kWhite), kRed);

  const DcHandle empty = CreateCompatibleDC();
  EXPECT_FALSE(FrameRect(*empty, RECT{0, 0, 2, 2}));  // no bitmap to draw on
}

// Every pixel of a canvas, row by row.
std::vector<COLORREF> PixelsOf(const Canvas& canvas) {
  std::vector<COLORREF> pixels;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) pixels.push_back(GetPixel(*canvas.dc, x, y));
  }
  return pixels;
}

// How far the ink of the top third of a drawing lies right of the ink of its bottom third, in
// pixels: a slant adds to it.
double LeanOf(const Canvas& canvas) {
  int top = 64, bottom = -1;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      if (GetPixel(*canvas.dc, x, y) == kWhite) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  const int third = (bottom - top + 1) / 3;
  auto meanX = [&](int from, int to) {
    double sum = 0;
    int count = 0;
    for (int y = from; y < to; ++y) {
      for (int x = 0; x < 64; ++x) {
        if (GetPixel(*canvas.dc, x, y) == kWhite) continue;
        sum += x;
        ++count;
      }
    }
    return count > 0 ? sum / count : 0.0;
  };
  return meanX(top, top + third) - meanX(bottom + 1 - third, bottom + 1);
}

TEST(DrawingLayer, HangulFromALatinFaceTakesItsBoldAndItalic) {
  // DejaVu Sans has its own bold and oblique faces but no Hangul: the fallback face draws these.
  LOGFONTW regular = Face(u"DejaVu Sans", -24);
  LOGFONTW bold = regular;
  bold.lfWeight = FW_BOLD;
  LOGFONTW italic = regular;
  italic.lfItalic = 1;
  const FontHandle regularFont = CreateFontIndirectW(regular);
  const FontHandle boldFont = CreateFontIndirectW(bold);
  const FontHandle italicFont = CreateFontIndirectW(italic);
  ASSERT_TRUE(regularFont && boldFont && italicFont);
  for (const char16_t unit : {u'가', u'한', u'글', u'ㅂ'}) {
    const Canvas plain(regularFont.get(), unit), heavy(boldFont.get(), unit), slanted(italicFont.get(), unit);
    EXPECT_GT(heavy.InkPixels(), plain.InkPixels() * 11 / 10) << static_cast<int>(unit);
    EXPECT_GT(LeanOf(slanted), LeanOf(plain) + 1.0) << static_cast<int>(unit);
  }
}

TEST(DrawingLayer, AWeightPicksTheNearestFaceOfTheFamily) {
  // UnDinaru has a light, a regular and a bold face. Each is also registered under a name of its
  // own, so that what it draws alone is the expected picture.
  const std::filesystem::path* const files[] = {&test::kUnDinaruLight, &test::kUnDinaru, &test::kUnDinaruBold};
  const std::u16string probes[] = {u"Weight probe light", u"Weight probe regular", u"Weight probe bold"};
  std::vector<std::uintptr_t> references;
  for (int i = 0; i < 3; ++i) {
    const std::string bytes = test::ReadBytes(*files[i]);
    references.push_back(AddPrivateMemoryFont(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), probes[i]));
    ASSERT_NE(references.back(), 0u);
  }
  auto drawn = [](std::u16string_view face, LONG weight) {
    LOGFONTW logFont = Face(face, -20);
    logFont.lfWeight = weight;
    const FontHandle font = CreateFontIndirectW(logFont);
    EXPECT_TRUE(font);
    EXPECT_FALSE(font && SynthesisOf(*font).bold) << weight;
    return font ? PixelsOf(Canvas(font.get(), u'각')) : std::vector<COLORREF>();
  };
  struct Case {
    LONG weight;
    int face;  // of `probes`
  };
  const Case cases[] = {
      {200, 0},          // extra-light: the light face is the nearest
      {300, 0}, {0, 1},  // no weight asked for: regular
      {400, 1}, {500, 1}, {600, 2}, {900, 2},
  };
  // The family as installed (found through fontconfig), then as private files.
  for (const bool added : {false, true}) {
    if (added) {
      for (const auto* file : files) ExpectOneFaceAdded(AddFontResourceW(*file), *file);
    }
    for (const auto& c : cases) {
      if (c.face == 0 && !kLightWeightFindsTheLightFace) continue;
      EXPECT_TRUE(drawn(u"UnDinaru", c.weight) == drawn(probes[c.face], FW_NORMAL))
          << c.weight << (added ? " added" : " installed");
    }
  }
  for (const auto* file : files) RemoveFontResourceW(*file);
  for (const auto reference : references) RemovePrivateMemoryFont(reference);

  // A family without a light face draws light as regular, and bold is made up only for a bold weight.
  EXPECT_TRUE(drawn(u"나눔고딕", 300) == drawn(u"나눔고딕", FW_NORMAL));
  LOGFONTW gungseo = Face(u"궁서", -20);
  for (const LONG weight : {300, 500, 600, 800}) {
    gungseo.lfWeight = weight;
    EXPECT_EQ(SynthesisOf(*CreateFontIndirectW(gungseo)).bold, weight >= FW_SEMIBOLD) << weight;
  }
}

TEST(DrawingLayer, UnderlineAndStrikeOutCrossTheWholeCellInTheTextColour) {
  constexpr COLORREF kColour = 0x00336699;
  struct Case {
    int pixels;
    char16_t unit;
    BYTE quality;
  };
  const Case cases[] = {
      {12, u' ', DEFAULT_QUALITY},
      {12, u'가', NONANTIALIASED_QUALITY},
      {16, u'i', CLEARTYPE_QUALITY},
      {24, u'가', DEFAULT_QUALITY},
  };
  for (const auto& c : cases) {
    const LOGFONTW plain = Face(u"나눔고딕", -c.pixels, c.quality);
    // Rows that are the text colour from the cell's left to its right edge, and no further.
    auto crossedRows = [&](BYTE underline, BYTE strikeOut) {
      LOGFONTW logFont = plain;
      logFont.lfUnderline = underline;
      logFont.lfStrikeOut = strikeOut;
      const FontHandle font = CreateFontIndirectW(logFont);
      const Canvas canvas(font.get(), c.unit, kColour);
      std::vector<int> rows;
      for (int y = 0; y < 64; ++y) {
        bool crossed = GetPixel(*canvas.dc, 3, y) == kWhite && GetPixel(*canvas.dc, 4 + canvas.extent.cx, y) == kWhite;
        for (int x = 4; x < 4 + canvas.extent.cx; ++x) crossed = crossed && GetPixel(*canvas.dc, x, y) == kColour;
        if (crossed) rows.push_back(y);
      }
      return std::make_pair(rows, canvas.extent);
    };
    // The baseline: the foot of "H" in the plain font.
    const FontHandle plainFont = CreateFontIndirectW(plain);
    const Canvas letter(plainFont.get(), u'H');
    int baseline = -1;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) baseline = GetPixel(*letter.dc, x, y) != kWhite ? y : baseline;
    }
    const auto [none, plainExtent] = crossedRows(0, 0);
    const auto [under, underExtent] = crossedRows(1, 0);
    const auto [struck, struckExtent] = crossedRows(0, 1);
    const auto [both, bothExtent] = crossedRows(1, 1);
    SCOPED_TRACE(testing::Message() << c.pixels << " px, unit " << static_cast<int>(c.unit));
    EXPECT_TRUE(none.empty());
    ASSERT_FALSE(under.empty());
    ASSERT_FALSE(struck.empty());
    EXPECT_GT(under.front(), baseline);
    EXPECT_LT(struck.back(), baseline);
    std::vector<int> eachAlone = under;
    eachAlone.insert(eachAlone.end(), struck.begin(), struck.end());
    std::sort(eachAlone.begin(), eachAlone.end());
    EXPECT_EQ(both, eachAlone);
    if (kDecorationsInsideTheCell) {
      EXPECT_GE(both.front(), 4);
      EXPECT_LT(both.back(), 4 + bothExtent.cy);
    }
    for (const SIZE& extent : {underExtent, struckExtent, bothExtent}) {
      EXPECT_EQ(extent.cx, plainExtent.cx);
      EXPECT_EQ(extent.cy, plainExtent.cy);
    }
  }
}

// Where hinting lifts a glyph's top or lowers its foot past the face's rounded ascent or
// descent, the cell grows: no row of ink of a Hangul syllable or an ASCII character falls
// outside it.
TEST(DrawingLayer, ALongTextMeasuresAndDrawsAsItsUnitsDoOneByOne) {
  // More distinct units than a font keeps rendered at once, so that some are let go and
  // rendered again while the text is measured and drawn.
  std::u16string text;
  for (char16_t c = 0xAC00; text.size() < 700; c += 3) text.push_back(c);
  const FontHandle font = CreateFontIndirectW(Face(u"굴림", -12));
  ASSERT_TRUE(font);
  const Canvas first(font.get(), text.front());
  int widths = 0;
  for (const char16_t unit : text) widths += Canvas(font.get(), unit).extent.cx;
  const Canvas whole(font.get(), std::u16string_view(text));
  ASSERT_TRUE(whole.measured);
  EXPECT_EQ(whole.extent.cx, widths);
  EXPECT_TRUE(whole.drawn);
  const Canvas again(font.get(), text.front());
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) ASSERT_EQ(GetPixel(*again.dc, x, y), GetPixel(*first.dc, x, y)) << x << "," << y;
  }
}

TEST(DrawingLayer, TheCellHoldsEveryRowOfInk) {
  struct Case {
    std::u16string_view face;
    int pixels;
    BYTE quality;
  };
  const Case cases[] = {
      {u"맑은 고딕", 11, DEFAULT_QUALITY},                                  // tops a row above the rounded ascent
      {u"굴림체", 11, DEFAULT_QUALITY},                                     // tops and feet
      {u"돋움체", 12, DEFAULT_QUALITY},     {u"굴림", 6, DEFAULT_QUALITY},  // descenders
      {u"굴림", 6, NONANTIALIASED_QUALITY},
  };
  std::u16string units;
  for (char16_t c = 0x21; c < 0x7F; ++c) units.push_back(c);
  for (char16_t c = 0xAC00; c <= 0xD7A3; c += 7) units.push_back(c);  // a spread of the syllables
  constexpr int kWidth = 40, kHeight = 48, kTop = 8;
  for (const auto& c : cases) {
    const FontHandle font = CreateFontIndirectW(Face(c.face, -c.pixels, c.quality));
    ASSERT_TRUE(font);
    BITMAPINFOHEADER header;
    header.biWidth = kWidth;
    header.biHeight = kHeight;
    const BitmapHandle bitmap = CreateDIBSection(header);
    const DcHandle dc = CreateCompatibleDC();
    SelectObject(*dc, bitmap.get());
    SelectObject(*dc, font.get());
    SIZE cell;
    ASSERT_TRUE(GetTextExtentPoint32W(*dc, u"가", 1, &cell));
    std::u16string clipped;
    for (const char16_t unit : units) {
      FillRect(*dc, RECT{0, 0, kWidth, kHeight});
      TextOutW(*dc, 4, kTop, &unit, 1);
      bool outside = false;
      for (int y = 0; y < kHeight && !outside; ++y) {
        if (y >= kTop && y < kTop + cell.cy) continue;
        for (int x = 0; x < kWidth && !outside; ++x) outside = GetPixel(*dc, x, y) != kWhite;
      }
      if (outside) clipped.push_back(unit);
    }
    EXPECT_TRUE(clipped.empty()) << Utf16ToUtf8(c.face) << " " << c.pixels << " px: " << Utf16ToUtf8(clipped);
  }
}

}  // namespace
}  // namespace rf::gdi
