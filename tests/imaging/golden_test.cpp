// Pins the exact bytes of a few generated pictures for one font file, so that any change of
// rendering shows. The pictures are the font engine's, so each target has its own: FreeType's
// in golden/, GDI's in golden/gdi/ (made under Wine). RUNEFACE_UPDATE_GOLDEN=1 writes the files anew (look at them before
// committing).
#include <gtest/gtest.h>

#include <cstdlib>

#include "font/font_settings.h"
#include "imaging/bitmap_writer.h"
#include "imaging/glyph_rasteriser.h"
#include "support/files.h"
#include "support/golden_folder.h"
#include "support/font_state_fixture.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

const fs::path kGoldenFolder = test::GoldenFolder();

class GoldenTest : public test::FontStateFixture {};

TEST_F(GoldenTest, NanumGothicAt12PixelsIsDrawnAsBefore) {
  struct Case {
    char16_t c;
    const char* file;
    gdi::BYTE quality;
  };
  const Case cases[] = {
      {u'가', "ga-default.bmp", DEFAULT_QUALITY},
      {u'A', "A-default.bmp", DEFAULT_QUALITY},
      {u'ㄱ', "giyeok-mono.bmp", NONANTIALIASED_QUALITY},
      {u'&', "ampersand-cleartype.bmp", CLEARTYPE_QUALITY},
  };
  const bool update = std::getenv("RUNEFACE_UPDATE_GOLDEN") != nullptr;
  GlyphColours colours;
  SlashOption slash;
  for (const auto& c : cases) {
    state->SetQuality(c.quality);
    gdi::BITMAPINFOHEADER header = GlyphSquareHeader(24);
    const gdi::BitmapHandle bitmap = gdi::CreateDIBSection(header);
    const gdi::DcHandle dc = gdi::CreateCompatibleDC();
    gdi::SelectObject(*dc, bitmap.get());
    ASSERT_TRUE(RenderGlyph(nullptr, 24, header, c.c, *dc, GlyphSources{*state, colours, slash}));
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(EncodeBitmapFile(file, *bitmap, *dc, header)) << c.file;
    const std::string written(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(BitmapFileSize(header)));
    if (update) {
      fs::create_directories(kGoldenFolder);
      test::WriteBytes(kGoldenFolder / c.file, written);
      continue;
    }
    ASSERT_TRUE(fs::exists(kGoldenFolder / c.file)) << c.file;
    EXPECT_TRUE(written == test::ReadBytes(kGoldenFolder / c.file)) << c.file << " is drawn differently";
  }
}

// The characters of every size without effects, in the square that holds them: the pictures that
// Apply and the preview made before the square could grow.
TEST_F(GoldenTest, EachSizeIsDrawnAsBefore) {
  struct Character {
    char16_t c;
    const char* name;
  };
  const Character characters[] = {{u'가', "ga"}, {u'W', "W"}, {u'ㅋ', "kieuk"}, {u'g', "g"}};
  const bool update = std::getenv("RUNEFACE_UPDATE_GOLDEN") != nullptr;
  GlyphColours colours;
  SlashOption slash;
  for (const int height : {kSmallestPixelSize, 12, kLargestPixelSize}) {
    UseFont(test::kNanumGothic, -height);
    const GlyphSources sources{*state, colours, slash};
    for (const Character& c : characters) {
      const GlyphSquare side = GlyphSquareFor(sources, std::u16string(1, c.c));
      const std::string name = std::string(c.name) + "-" + std::to_string(height) + ".bmp";
      gdi::BITMAPINFOHEADER header = GlyphSquareHeader(side);
      const gdi::BitmapHandle bitmap = gdi::CreateDIBSection(header);
      const gdi::DcHandle dc = gdi::CreateCompatibleDC();
      gdi::SelectObject(*dc, bitmap.get());
      ASSERT_TRUE(RenderGlyph(nullptr, side, header, c.c, *dc, sources)) << name;
      std::vector<std::uint8_t> file;
      ASSERT_TRUE(EncodeBitmapFile(file, *bitmap, *dc, header)) << name;
      const std::string written(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(BitmapFileSize(header)));
      if (update) {
        fs::create_directories(kGoldenFolder / "sizes");
        test::WriteBytes(kGoldenFolder / "sizes" / name, written);
        continue;
      }
      ASSERT_TRUE(fs::exists(kGoldenFolder / "sizes" / name)) << name;
      EXPECT_TRUE(written == test::ReadBytes(kGoldenFolder / "sizes" / name)) << name << " is drawn differently";
    }
  }
}

}  // namespace
}  // namespace rf
