#include "imaging/preview_strip.h"

#include <gtest/gtest.h>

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
  void Draw(std::u16string_view text, int width = 200, int height = 48) {
    target = gdi::CreateCompatibleDC();
    image = gdi::CreateCompatibleBitmap(*target, width, height);
    gdi::SelectObject(*target, image.get());
    gdi::FillRect(*target, gdi::RECT{0, 0, width, height});
    DrawPreviewStrip(nullptr, *target, gdi::RECT{1, 1, width - 1, height - 1}, text, GlyphSources{*state, colours, slash});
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
    Draw(u"가");
    std::vector<gdi::COLORREF> pixels;
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 200; ++x) pixels.push_back(gdi::GetPixel(*target, x, y));
    }
    return std::make_pair(pixels, PreviewBitmapHeader().biWidth);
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
  EXPECT_EQ(PreviewBitmapHeader().biWidth, header.biWidth);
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

}  // namespace
}  // namespace rf
