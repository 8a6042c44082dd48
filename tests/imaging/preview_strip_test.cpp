#include "imaging/preview_strip.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "font/fallback_face.h"
#include "support/font_engine.h"
#include "support/font_state_fixture.h"

namespace rf {
namespace {

class PreviewStripTest : public test::FontStateFixture {
 protected:
  // A control of `width` x `height` drawn with the preview of `text` in its rectangle less one
  // pixel on every side.
  // A `set` is drawn on a 24-bit picture, so that its colours show on GDI too (a bitmap compatible
  // with a fresh memory context has one bit a pixel there).
  void Draw(std::u16string_view text, int width = 200, int height = 48, const CharacterColours* set = nullptr,
            const GlyphEffects* effects = nullptr) {
    target = gdi::CreateCompatibleDC();
    gdi::BITMAPINFOHEADER header;
    header.biWidth = width;
    header.biHeight = height;
    image = set != nullptr ? gdi::CreateDIBSection(header) : gdi::CreateCompatibleBitmap(*target, width, height);
    gdi::SelectObject(*target, image.get());
    gdi::FillRect(*target, gdi::RECT{0, 0, width, height});
    DrawPreviewStrip(set, *target, gdi::RECT{1, 1, width - 1, height - 1}, text, GlyphSources{*state, colours, slash, effects});
  }
  // Where the preview of `c` alone puts the top-left of the character's picture: its first ink
  // in the control less its first ink in the picture as the rasteriser draws it.
  std::pair<int, int> PictureOrigin(char16_t c, const GlyphEffects* effects) {
    const GlyphSources sources{*state, colours, slash, effects};
    const GlyphSquare size = GlyphSquareFor(sources, std::u16string(1, c));
    gdi::BITMAPINFOHEADER header = GlyphSquareHeader(size);
    const gdi::BitmapHandle square = gdi::CreateDIBSection(header);
    const gdi::DcHandle squareDc = gdi::CreateCompatibleDC();
    gdi::SelectObject(*squareDc, square.get());
    EXPECT_TRUE(RenderGlyph(nullptr, size, header, c, *squareDc, sources));
    const auto [inkX, inkY] = FirstInk(*squareDc, header.biWidth, header.biHeight);
    Draw(std::u16string(1, c), 200, 48, nullptr, effects);
    const auto [x, y] = FirstInk(*target, 200, 48);
    return {x - inkX, y - inkY};
  }
  // The columns of the pixels in `colour`, each once, and the rows they are on.
  std::pair<std::set<int>, std::set<int>> PixelsOf(gdi::COLORREF colour, int width, int height) const {
    std::pair<std::set<int>, std::set<int>> found;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (gdi::GetPixel(*target, x, y) != colour) continue;
        found.first.insert(x);
        found.second.insert(y);
      }
    }
    return found;
  }
  // The first ink pixel in reading order (top row first), or (-1, -1).
  static std::pair<int, int> FirstInk(const gdi::DeviceContext& dc, int width, int height) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (gdi::GetPixel(dc, x, y) != gdi::kWhite) return {x, y};
      }
    }
    return {-1, -1};
  }
  // The pixels of `count` columns of the control from `from`, a column at a time.
  std::vector<gdi::COLORREF> Columns(int from, int count, int height = 48) const {
    std::vector<gdi::COLORREF> pixels;
    for (int x = from; x < from + count; ++x) {
      for (int y = 0; y < height; ++y) pixels.push_back(gdi::GetPixel(*target, x, y));
    }
    return pixels;
  }
  // The width of the cell that the preview gives `c`: how far it moves a second one, whose
  // columns are then those of the first alone; -1 when no move gives them.
  int CellWidth(char16_t c) {
    Draw(std::u16string(1, c));
    const std::vector<gdi::COLORREF> alone = Columns(3, 60);
    Draw(std::u16string(2, c));
    for (int width = 1; width < 100; ++width) {
      if (Columns(3 + width, 60) == alone) return width;
    }
    return -1;
  }
  int InkPixels(int width, int height) const {
    int count = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) count += gdi::GetPixel(*target, x, y) != gdi::kWhite;
    }
    return count;
  }

  GlyphColours colours;
  SlashOption slash;
  gdi::DcHandle target;
  gdi::BitmapHandle image;
};

// The preview shows what the font lacks as Apply draws it: in the fallback face chosen, and with
// none plainly, in a cell of side x side, as any character without a picture.
TEST_F(PreviewStripTest, WhatTheFontLacksIsDrawnInTheFallbackFace) {
  UseFont(test::kDejaVuSans, -12);
  const auto preview = [this](std::u16string_view setting) {
    state->SetFallbackFace(setting);
    const int width = CellWidth(u'가');
    Draw(u"가");
    return std::make_pair(Columns(0, 200), width);
  };
  const auto [system, systemWidth] = preview(u"");
  const auto [batang, batangWidth] = preview(u"바탕");
  const auto [none, noneWidth] = preview(kNoFallbackFace);
  EXPECT_NE(system, batang);
  EXPECT_NE(batang, none);
  // Drawn plainly, 가 is the context's own 굴림 at 12 pixels, as the system's face draws it; the
  // cell it takes tells the two apart.
  EXPECT_LT(systemWidth, 24);
  EXPECT_LT(batangWidth, 24);
  EXPECT_EQ(noneWidth, 24);
}

TEST_F(PreviewStripTest, ImagesHangFromOneLineStartingAtX3) {
  // The glyph on its own, as the rasteriser leaves it in its square.
  gdi::BITMAPINFOHEADER header = GlyphSquareHeader(24);
  const gdi::BitmapHandle square = gdi::CreateDIBSection(header);
  const gdi::DcHandle squareDc = gdi::CreateCompatibleDC();
  gdi::SelectObject(*squareDc, square.get());
  ASSERT_TRUE(RenderGlyph(nullptr, 24, header, u'가', *squareDc, GlyphSources{*state, colours, slash}));
  const auto [inkX, inkY] = FirstInk(*squareDc, header.biWidth, header.biHeight);

  // A rectangle 46 pixels high (1 to 47): the image hangs from y = 23 - 4 = 19 at x = 3, in the
  // control's coordinates, which the strip shares.
  Draw(u"가", 200, 48);
  EXPECT_EQ(FirstInk(*target, 200, 48), std::make_pair(3 + inkX, 19 + inkY));

  // The next image starts where this one ends: the second of two is the first moved by its width.
  Draw(u"가가", 200, 48);
  EXPECT_EQ(Columns(3 + header.biWidth, header.biWidth), Columns(3, header.biWidth));
  EXPECT_EQ(Columns(3 + 2 * header.biWidth, 4), std::vector<gdi::COLORREF>(4 * 48, gdi::kWhite));
  EXPECT_EQ(CellWidth(u'가'), header.biWidth);
}

// Switching an effect on moves no character's own cell: an outline reaches above and left of it
// by its width, a shadow only below and right. At the small sizes the effects grow the square
// the characters are drawn in, which must not move them either.
TEST_F(PreviewStripTest, AnEffectMovesNoCharactersCell) {
  GlyphEffects outline = NoEffects();
  outline.outline = kLargestEffect;
  GlyphEffects shadow = NoEffects();
  shadow.shadow = kLargestEffect;
  for (const int height : {4, 5, 6, 8, 12}) {
    UseFont(test::kNanumGothic, -height);
    const auto [plainX, plainY] = PictureOrigin(u'가', nullptr);
    EXPECT_EQ(plainX, 3) << height;
    for (const GlyphEffects* effects : {&outline, &shadow}) {
      SCOPED_TRACE(testing::Message() << height << " px, outline " << effects->outline << ", shadow " << effects->shadow);
      const auto [x, y] = PictureOrigin(u'가', effects);
      EXPECT_EQ(x, plainX);
      EXPECT_EQ(y + effects->Before(), plainY);
    }
  }
}

TEST_F(PreviewStripTest, AnEmptyTextLeavesTheRectangleWhite) {
  Draw(u"");
  EXPECT_EQ(InkPixels(200, 48), 0);
}

TEST_F(PreviewStripTest, ASpaceAdvancesByThePlainFontsSpace) {
  Draw(u" 가");
  const int afterSpace = FirstInk(*target, 200, 48).first;
  UseFont(test::kNanumGothic, -20);
  Draw(u" 가", 200, 60);
  // The glyph moved down with the larger square, but starts after the same space.
  gdi::BITMAPINFOHEADER header = GlyphSquareHeader(40);
  const gdi::BitmapHandle square = gdi::CreateDIBSection(header);
  const gdi::DcHandle squareDc = gdi::CreateCompatibleDC();
  gdi::SelectObject(*squareDc, square.get());
  RenderGlyph(nullptr, 40, header, u'가', *squareDc, GlyphSources{*state, colours, slash});
  const int inkX = FirstInk(*squareDc, header.biWidth, header.biHeight).first;
  UseFont(test::kNanumGothic, -12);
  gdi::BITMAPINFOHEADER small = GlyphSquareHeader(24);
  const gdi::BitmapHandle smallSquare = gdi::CreateDIBSection(small);
  gdi::SelectObject(*squareDc, smallSquare.get());
  RenderGlyph(nullptr, 24, small, u'가', *squareDc, GlyphSources{*state, colours, slash});
  const int smallInkX = FirstInk(*squareDc, small.biWidth, small.biHeight).first;
  EXPECT_EQ(afterSpace - smallInkX, FirstInk(*target, 200, 60).first - inkX);
}

TEST_F(PreviewStripTest, ATextWiderThanTheControlIsCut) {
  Draw(std::u16string(100, u'가'), 120, 48);
  // Nothing lands on the control's frame edge or beyond the rectangle.
  for (int y = 0; y < 48; ++y) EXPECT_EQ(gdi::GetPixel(*target, 119, y), gdi::kWhite);
  EXPECT_GT(InkPixels(120, 48), 100);
}

TEST_F(PreviewStripTest, ACharacterThatCannotBeDrawnTakesASquareCell) {
  Draw(std::u16string(1, test::kInklessCharacter) + u"가");
  const int x = FirstInk(*target, 200, 48).first;
  Draw(u"가");
  EXPECT_EQ(x - FirstInk(*target, 200, 48).first, 24);  // side x side for the undrawable one
}

// A subset that lacks the characters it is given.
class Lacking final : public CharacterColours {
 public:
  explicit Lacking(std::u16string lacking) : lacking_(std::move(lacking)) {}
  COLORREF ColourOf(char16_t) const override { return 0; }
  bool Lacks(char16_t c) const override { return lacking_.find(c) != std::u16string::npos; }

 private:
  std::u16string lacking_;
};

// A character that the subset lacks is underlined in red on one row, under its own picture and
// no other; a subset that lacks none draws as no subset does.
TEST_F(PreviewStripTest, UnderlinesTheCharactersThatTheSubsetLacks) {
  const int first = CellWidth(u'가');
  const int second = CellWidth(u'나');

  const Lacking none(u"");
  Draw(u"가나가", 200, 48, &none);
  EXPECT_TRUE(PixelsOf(kLackingMark, 200, 48).first.empty());

  const Lacking na(u"나");
  Draw(u"가나가", 200, 48, &na);
  const auto [columns, rows] = PixelsOf(kLackingMark, 200, 48);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(*columns.begin(), 3 + first);
  EXPECT_EQ(*columns.rbegin(), 3 + first + second - 1);
  EXPECT_EQ(columns.size(), static_cast<std::size_t>(second));
  EXPECT_LT(*rows.begin(), 47);  // inside the rectangle
  for (int y = *rows.begin(); y < 48; ++y) {
    for (int x = 1; x < 199; ++x) {
      const gdi::COLORREF pixel = gdi::GetPixel(*target, x, y);
      EXPECT_TRUE(pixel == gdi::kWhite || pixel == kLackingMark) << x << ", " << y;  // no ink at or below it
    }
  }
}

}  // namespace
}  // namespace rf
