// Characters with an outline and a shadow: no effect gives the pictures of a program without them,
// byte for byte; each effect's ink lies inside its picture, its left edge in column 0; and a few
// pictures with each effect at 12 and 20 pixels in each smoothing mode are pinned, per target (as
// golden_test.cpp pins the plain ones; RUNEFACE_UPDATE_GOLDEN=1 writes them anew).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "font/font_settings.h"
#include "imaging/bitmap_writer.h"
#include "imaging/glyph_rasteriser.h"
#include "imaging/preview_strip.h"
#include "support/files.h"
#include "support/golden_folder.h"
#include "support/font_state_fixture.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

const fs::path kGoldenFolder = test::GoldenFolder("effects");

GlyphEffects Effects(int outline, int shadow) {
  GlyphEffects effects = NoEffects();
  effects.outline = outline;
  effects.shadow = shadow;
  effects.outlineColour = 0x00201000;  // a dark blue
  return effects;
}

// One character's picture: its header and the bytes of its bitmap file.
struct Picture {
  bool drawn = false;
  gdi::BITMAPINFOHEADER header;
  std::string file;
  std::vector<gdi::COLORREF> square;  // every pixel of the square, row by row
  GlyphSquare size{0};
};

class GlyphEffectsTest : public test::FontStateFixture {
 protected:
  Picture Draw(char16_t c, const GlyphEffects* effects) {
    const GlyphSources sources{*state, colours, slash, effects};
    Picture picture;
    picture.size = GlyphSquareFor(sources, std::u16string(1, c));
    picture.header = GlyphSquareHeader(picture.size);
    const gdi::BitmapHandle bitmap = gdi::CreateDIBSection(picture.header);
    const gdi::DcHandle dc = gdi::CreateCompatibleDC();
    gdi::SelectObject(*dc, bitmap.get());
    picture.drawn = RenderGlyph(nullptr, picture.size, picture.header, c, *dc, sources);
    if (!picture.drawn) return picture;
    for (int y = 0; y < picture.size.height; ++y) {
      for (int x = 0; x < picture.size.width; ++x) picture.square.push_back(gdi::GetPixel(*dc, x, y));
    }
    std::vector<std::uint8_t> file;
    if (EncodeBitmapFile(file, *bitmap, *dc, picture.header)) picture.file.assign(file.begin(), file.end());
    return picture;
  }

  GlyphColours colours;
  SlashOption slash;
};

TEST_F(GlyphEffectsTest, NoEffectDrawsThePicturesOfAProgramWithout) {
  const GlyphEffects none = NoEffects();
  for (const int height : {12, 20}) {
    UseFont(test::kNanumGothic, -height);
    for (const auto& mode : kSmoothingModes) {
      state->SetQuality(mode.quality);
      for (const char16_t c : std::u16string(u"가A&ㅋg/ ")) {
        const Picture plain = Draw(c, nullptr);
        const Picture withNone = Draw(c, &none);
        EXPECT_EQ(withNone.drawn, plain.drawn) << height << " " << mode.name << " U+" << std::hex << int{c};
        EXPECT_EQ(withNone.header.biWidth, plain.header.biWidth);
        EXPECT_EQ(withNone.header.biHeight, plain.header.biHeight);
        EXPECT_TRUE(withNone.file == plain.file) << height << " " << mode.name << " U+" << std::hex << int{c};
      }
    }
  }
  // The preview too.
  const auto preview = [&](const GlyphEffects* effects) {
    return PreviewControlImage(nullptr, 120, 40, u"가나 Ab/", GlyphSources{*state, colours, slash, effects});
  };
  EXPECT_TRUE(preview(&none) == preview(nullptr));
}

// The effect's ink is the character's: the picture holds all of it, and its first column has ink.
TEST_F(GlyphEffectsTest, TheEffectsInkLiesInsideThePictureFromColumnZero) {
  for (const int height : {12, 20}) {
    UseFont(test::kNanumGothic, -height);
    for (const auto& mode : kSmoothingModes) {
      state->SetQuality(mode.quality);
      for (const auto& [outline, shadow] :
           {std::pair{1, 0}, std::pair{3, 0}, std::pair{0, 1}, std::pair{0, 3}, std::pair{2, 2}}) {
        const GlyphEffects effects = Effects(outline, shadow);
        for (const char16_t c : std::u16string(u"가A&ㅋgW")) {
          SCOPED_TRACE(std::to_string(height) + " px " + std::string(mode.name) + " outline " + std::to_string(outline) +
                       " shadow " + std::to_string(shadow) + " U+" + std::to_string(int{c}));
          const Picture plain = Draw(c, nullptr);
          const Picture picture = Draw(c, &effects);
          ASSERT_TRUE(picture.drawn);
          // It grows by what the effect adds: the outline on both sides, the shadow on one.
          EXPECT_GE(picture.header.biHeight, plain.header.biHeight + 2 * outline + shadow);
          EXPECT_GT(picture.header.biWidth, plain.header.biWidth);
          bool inkInFirstColumn = false;
          int inkOutside = 0;
          for (int y = 0; y < picture.size.height; ++y) {
            for (int x = 0; x < picture.size.width; ++x) {
              const bool ink = picture.square[static_cast<std::size_t>(y) * picture.size.width + x] != gdi::kWhite;
              if (!ink) continue;
              if (x == 0 && y < picture.header.biHeight) inkInFirstColumn = true;
              if (x >= picture.header.biWidth || y >= picture.header.biHeight) ++inkOutside;
            }
          }
          EXPECT_TRUE(inkInFirstColumn);
          EXPECT_EQ(inkOutside, 0) << "pixels of ink cut off at the picture's edges";
        }
      }
    }
  }
}

// A plain character stays plain: the space keeps the plain font's size, an excluded "/" its picture.
TEST_F(GlyphEffectsTest, APlainCharacterGetsNoEffect) {
  const GlyphEffects effects = Effects(2, 2);
  const Picture space = Draw(u' ', &effects);
  const Picture plainSpace = Draw(u' ', nullptr);
  EXPECT_EQ(space.header.biWidth, plainSpace.header.biWidth);
  EXPECT_EQ(space.header.biHeight, plainSpace.header.biHeight);
  slash.m_checked = true;
  const Picture slashPicture = Draw(u'/', &effects);
  const Picture plainSlash = Draw(u'/', nullptr);
  EXPECT_EQ(slashPicture.header.biWidth, plainSlash.header.biWidth);
  EXPECT_TRUE(slashPicture.file == plainSlash.file);
}

TEST_F(GlyphEffectsTest, PicturesWithEachEffectAreDrawnAsBefore) {
  struct Effect {
    const char* name;
    int outline;
    int shadow;
    char16_t c;
    const char* character;
  };
  const Effect effects[] = {{"outline", 1, 0, u'가', "ga"}, {"shadow", 0, 2, u'A', "A"}, {"both", 2, 1, u'&', "ampersand"}};
  const bool update = std::getenv("RUNEFACE_UPDATE_GOLDEN") != nullptr;
  for (const int height : {12, 20}) {
    UseFont(test::kNanumGothic, -height);
    for (const auto& mode : kSmoothingModes) {
      state->SetQuality(mode.quality);
      for (const Effect& e : effects) {
        const GlyphEffects chosen = Effects(e.outline, e.shadow);
        const std::string name = std::string(e.name) + "-" + e.character + "-" + std::to_string(height) + "-" +
                                 std::string(mode.name) + ".bmp";
        const Picture picture = Draw(e.c, &chosen);
        ASSERT_TRUE(picture.drawn) << name;
        ASSERT_FALSE(picture.file.empty()) << name;
        if (update) {
          fs::create_directories(kGoldenFolder);
          test::WriteBytes(kGoldenFolder / name, picture.file);
          continue;
        }
        ASSERT_TRUE(fs::exists(kGoldenFolder / name)) << name;
        EXPECT_TRUE(picture.file == test::ReadBytes(kGoldenFolder / name)) << name << " is drawn differently";
      }
    }
  }
}

}  // namespace
}  // namespace rf
