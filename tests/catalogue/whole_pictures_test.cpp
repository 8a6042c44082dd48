// Every picture whole at every setting, on each drawing layer: at the smallest, a middle and the
// largest size, at the font's own width, twice the width the spin starts from and the widest,
// with no effect and with the largest outline and shadow, Apply writes each character's whole ink
// (the pictures of a square with room to spare are the same, and hold all of it), the preview
// shows exactly Apply's picture whole inside the control with its text where it was without the
// effects, and without effects at the font's own width each picture is the golden of today.
#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/apply.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/emoticon_set.h"
#include "font/font_settings.h"
#include "imaging/bitmap_writer.h"
#include "imaging/glyph_rasteriser.h"
#include "imaging/preview_strip.h"
#include "platform/text.h"
#include "support/bitmap_reader.h"
#include "support/files.h"
#include "support/golden_folder.h"
#include "support/font_state_fixture.h"
#include "support/temp_dir.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

const fs::path kGoldenFolder = test::GoldenFolder("sizes");

constexpr gdi::COLORREF kOutlineColour = 0x00201000;  // a dark blue
constexpr gdi::COLORREF kShadowColour = 0x00A0A0A0;   // grey
constexpr int kPreviewHeight = 48;                    // the main window's preview control

struct Character {
  char16_t c;
  const char* golden;  // the name of its pictures in the golden folder
};
const Character kCharacters[] = {{u'가', "ga"}, {u'W', "W"}, {u'ㅋ', "kieuk"}, {u'g', "g"}};

struct Setting {
  int size;
  int width;  // 0: the font's own
  bool effects;
  int spacing = 0;
  std::string Name() const {
    return std::to_string(size) + " px, width " + std::to_string(width) + (effects ? ", outline 3 + shadow 3" : "") +
           ", spacing " + std::to_string(spacing);
  }
};

std::vector<Setting> Settings() {
  std::vector<Setting> settings;
  for (const int size : {kSmallestPixelSize, 12, kLargestPixelSize}) {
    // Twice the width the spin starts from, half the height.
    for (const int width : {0, 2 * (size / 2), kLargestCharWidth}) {
      for (const bool effects : {false, true}) settings.push_back({size, width, effects});
    }
  }
  // A negative letter spacing widens each picture with white on its right.
  settings.push_back({12, 0, false, -9});
  settings.push_back({kSmallestPixelSize, 0, true, -9});
  return settings;
}

bool IsWhite(const test::Rgb& pixel) { return pixel == test::Rgb{255, 255, 255}; }

test::Rgb RgbOf(gdi::COLORREF colour) {
  return test::Rgb{static_cast<std::uint8_t>(colour & 0xFF), static_cast<std::uint8_t>((colour >> 8) & 0xFF),
                   static_cast<std::uint8_t>((colour >> 16) & 0xFF)};
}

class WholePicturesTest : public test::FontStateFixture {
 protected:
  void Use(const Setting& setting) {
    UseFont(test::kNanumGothic, -setting.size);
    if (setting.width != 0) state->SetCharWidth(setting.width);
    state->SetLetterSpacing(setting.spacing);
    effects = NoEffects();
    if (setting.effects) {
      effects.outline = kLargestEffect;
      effects.shadow = kLargestEffect;
      effects.outlineColour = kOutlineColour;
      effects.shadowColour = kShadowColour;
    }
  }

  GlyphSources Sources() const { return GlyphSources{*state, colours, slash, &effects}; }

  // Apply's pictures of the characters, by character; those not applied have none.
  std::map<char16_t, std::string> Apply() {
    const test::TempDir dir;
    const fs::path folder = dir.path() / "Emoticons";
    fs::create_directories(folder);
    EmoticonSet set(colours, slash, random, CatalogueContext{folder, messages, calls});
    std::u16string subset;
    for (const Character& c : kCharacters) subset.push_back(c.c);
    EXPECT_TRUE(set.BuildSubset(subset));
    const ApplyResult result = set.Apply(ApplyInputs{Sources(), progress, [this] { return ++time; }});
    EXPECT_EQ(result.applied + result.notApplied.size(), subset.size());
    std::map<char16_t, std::string> pictures;
    const std::u16string catalogue = test::ReadUtf16Le(CataloguePath(folder));
    for (std::size_t at = catalogue.find(u"\t\t<item"); at != std::u16string::npos; at = catalogue.find(u"\t\t<item", at + 1)) {
      const auto item = ParseItemLine(catalogue.substr(at, catalogue.find(u"\r\n", at) - at));
      if (!item || item->name.size() != 1) continue;
      pictures[item->name[0]] = test::ReadBytes(folder / Utf16ToPath(item->file + u".bmp"));
    }
    return pictures;
  }

  // The character drawn in a square twice as large each way as the one it needs: whether it is
  // drawn, its picture's file, and whether any ink lies outside the picture.
  struct RoomyPicture {
    bool drawn = false;
    std::string file;
    bool inkOutside = false;
  };
  RoomyPicture DrawWithRoomToSpare(char16_t c) {
    const GlyphSquare needed = GlyphSquareFor(Sources(), std::u16string(1, c));
    const GlyphSquare roomy{2 * needed.width, 2 * needed.height};
    gdi::BITMAPINFOHEADER header = GlyphSquareHeader(roomy);
    const gdi::BitmapHandle bitmap = gdi::CreateDIBSection(header);
    const gdi::DcHandle dc = gdi::CreateCompatibleDC();
    gdi::SelectObject(*dc, bitmap.get());
    RoomyPicture picture;
    picture.drawn = RenderGlyph(nullptr, roomy, header, c, *dc, Sources());
    if (!picture.drawn) return picture;
    for (int y = 0; y < roomy.height; ++y) {
      for (int x = 0; x < roomy.width; ++x) {
        if ((x >= header.biWidth || y >= header.biHeight) && gdi::GetPixel(*dc, x, y) != gdi::kWhite) picture.inkOutside = true;
      }
    }
    std::vector<std::uint8_t> file;
    if (EncodeBitmapFile(file, *bitmap, *dc, header)) {
      picture.file.assign(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(BitmapFileSize(header)));
    }
    return picture;
  }

  // Where the preview of `c` alone shows `picture`: the top of the one place of the first image's
  // column (3) that holds exactly the picture, with nothing else inside the frame; nothing when
  // the preview shows anything else.
  std::optional<int> PreviewTopOf(char16_t c, const test::BitmapPicture& picture) {
    const int width = 3 + picture.width + 4;
    const std::vector<std::uint8_t> rgb = PreviewControlImage(nullptr, width, kPreviewHeight, std::u16string(1, c), Sources());
    if (rgb.empty()) return std::nullopt;
    const auto at = [&](int x, int y) {
      const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
      return test::Rgb{p[0], p[1], p[2]};
    };
    for (int top = 1; top + picture.height <= kPreviewHeight - 1; ++top) {
      bool shown = true;
      for (int y = 1; y < kPreviewHeight - 1 && shown; ++y) {
        for (int x = 1; x < width - 1 && shown; ++x) {
          const bool inPicture = x >= 3 && x < 3 + picture.width && y >= top && y < top + picture.height;
          shown = inPicture ? at(x, y) == picture.At(x - 3, y - top) : IsWhite(at(x, y));
        }
      }
      if (shown) return top;
    }
    return std::nullopt;
  }

  GlyphColours colours;
  SlashOption slash;
  GlyphEffects effects = NoEffects();
  RandomGenerator random;
  FileCalls calls = FileCalls::System();
  class : public ApplyProgress {
    void SetStateText(std::u16string_view) override {}
    void SetPosition(int) override {}
    void Step() override {}
  } progress;
  std::int32_t time = 1765800000;
};

TEST_F(WholePicturesTest, EveryPictureIsWholeAndThePreviewShowsIt) {
  const test::Rgb glyphColour = RgbOf(colours.Colour());
  // The preview's top of each character without effects, by size, width and character.
  std::map<std::tuple<int, int, char16_t>, int> topsWithout;
  for (const Setting& setting : Settings()) {
    SCOPED_TRACE(setting.Name());
    Use(setting);
    const std::map<char16_t, std::string> applied = Apply();
    for (const Character& c : kCharacters) {
      SCOPED_TRACE(c.golden);
      const RoomyPicture roomy = DrawWithRoomToSpare(c.c);
      if (!applied.contains(c.c)) {
        ADD_FAILURE() << "not applied";
        continue;
      }
      const std::string& file = applied.at(c.c);
      const std::optional<test::BitmapPicture> picture = test::ReadBitmap(file);
      ASSERT_TRUE(picture);

      // Nothing more shows with room to spare, and nothing lies beyond the picture.
      EXPECT_TRUE(roomy.file == file) << "the picture differs from one drawn with room to spare";
      EXPECT_FALSE(roomy.inkOutside) << "ink lies outside the picture";

      if (setting.effects) {
        // The outline all round the character's own ink (the shadow's whole ink is the room's
        // check above).
        bool outlineRound = true;
        for (int y = 0; y < picture->height; ++y) {
          for (int x = 0; x < picture->width; ++x) {
            if (picture->At(x, y) != glyphColour) continue;
            if (x < kLargestEffect || y < kLargestEffect || x >= picture->width - kLargestEffect ||
                y >= picture->height - kLargestEffect) {
              outlineRound = false;
            }
          }
        }
        EXPECT_TRUE(outlineRound) << "the character's ink reaches the picture's edge";
      } else if (setting.width == 0 && setting.spacing == 0) {
        const fs::path golden = kGoldenFolder / (std::string(c.golden) + "-" + std::to_string(setting.size) + ".bmp");
        EXPECT_TRUE(file == test::ReadBytes(golden)) << golden << " is drawn differently";
      }

      // The preview shows the same picture whole; an effect leaves the character where it was,
      // its outline reaching above.
      const std::optional<int> top = PreviewTopOf(c.c, *picture);
      ASSERT_TRUE(top) << "the preview does not show Apply's picture whole";
      if (setting.spacing != 0) continue;
      const auto key = std::tuple{setting.size, setting.width, c.c};
      if (!setting.effects) {
        topsWithout[key] = *top;
      } else if (topsWithout.contains(key)) {
        EXPECT_EQ(*top, topsWithout[key] - kLargestEffect) << "the effect moved the text";
      }
    }
  }
}

}  // namespace
}  // namespace rf
