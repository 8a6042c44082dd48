// Every picture of the default subset keeps its strokes: in each smoothing mode and at each size,
// a picture holds at least half of the ink of the glyph's outline drawn without hinting, and no
// character that the face has is left out.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

#include "imaging/glyph_rasteriser.h"
#include "platform/text.h"
#include "subset/default_subset.h"
#include "support/font_state_fixture.h"
#include "support/fonts.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// The outline's own ink: the glyph rendered without hinting, in coverage units (255 a pixel).
class OutlineInk {
 public:
  explicit OutlineInk(const fs::path& file) {
    if (FT_Init_FreeType(&library_) == 0 && FT_New_Face(library_, file.c_str(), 0, &face_) != 0) face_ = nullptr;
  }
  ~OutlineInk() {
    if (face_ != nullptr) FT_Done_Face(face_);
    if (library_ != nullptr) FT_Done_FreeType(library_);
  }
  OutlineInk(const OutlineInk&) = delete;
  OutlineInk& operator=(const OutlineInk&) = delete;

  bool valid() const { return face_ != nullptr; }
  void SetSize(int pixels) { FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels)); }
  bool Has(char16_t c) const { return FT_Get_Char_Index(face_, c) != 0; }
  long Of(char16_t c) const {
    if (FT_Load_Char(face_, c, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_RENDER) != 0) return 0;
    const FT_Bitmap& bitmap = face_->glyph->bitmap;
    long ink = 0;
    for (unsigned y = 0; y < bitmap.rows; ++y) {
      for (unsigned x = 0; x < bitmap.width; ++x) ink += bitmap.buffer[static_cast<std::ptrdiff_t>(y) * bitmap.pitch + x];
    }
    return ink;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

// The ink of the picture that the rasteriser drew in black: how far each pixel is from white.
long PictureInk(const gdi::DeviceContext& dc, const gdi::BITMAPINFOHEADER& header) {
  long ink = 0;
  for (int y = 0; y < header.biHeight; ++y) {
    for (int x = 0; x < header.biWidth; ++x) {
      const COLORREF pixel = gdi::GetPixel(dc, x, y);
      if (pixel == CLR_INVALID) continue;
      ink += (765 - static_cast<long>(pixel & 0xFF) - static_cast<long>((pixel >> 8) & 0xFF) -
              static_cast<long>((pixel >> 16) & 0xFF)) /
             3;
    }
  }
  return ink;
}

class LegibilityTest : public test::FontStateFixture {};

TEST_F(LegibilityTest, EveryPictureKeepsAtLeastHalfOfItsOutline) {
  const fs::path faces[] = {test::kNanumGothic, test::kUnBatang, test::kUnGungseo};
  const int sizes[] = {6, 8, 10, 12, 16, 20};
  const std::pair<gdi::BYTE, const char*> modes[] = {
      {NONANTIALIASED_QUALITY, "mono"}, {DEFAULT_QUALITY, "greyscale"}, {CLEARTYPE_QUALITY, "ClearType"}};
  GlyphColours colours;
  colours.UseColour(0);
  const SlashOption slash;
  for (const auto& file : faces) {
    OutlineInk outline(file);
    ASSERT_TRUE(outline.valid()) << file;
    UseFont(file, -12);
    for (const int size : sizes) {
      outline.SetSize(size);
      for (const auto& [quality, mode] : modes) {
        state->SetPixelSize(size);
        state->SetQuality(quality);
        ASSERT_TRUE(state->Font());
        const int side = 2 * size;
        gdi::BITMAPINFOHEADER header = GlyphSquareHeader(side);
        const gdi::BitmapHandle square = gdi::CreateDIBSection(header);
        const gdi::DcHandle dc = gdi::CreateCompatibleDC();
        gdi::SelectObject(*dc, square.get());
        std::u16string faint;
        std::u16string missing;
        for (const char16_t c : DefaultSubset) {
          if (c <= u' ' || c == u'/' || !outline.Has(c)) continue;  // the slash is never a picture
          const long reference = outline.Of(c);
          if (reference == 0) continue;  // nothing to draw: a blank glyph
          if (!RenderGlyph(nullptr, side, header, c, *dc, GlyphSources{*state, colours, slash})) {
            missing.push_back(c);
            continue;
          }
          if (2 * PictureInk(*dc, header) < reference) faint.push_back(c);
        }
        const std::string where = file.stem().string() + " " + std::to_string(size) + " px " + mode;
        EXPECT_EQ(Utf16ToUtf8(missing), "") << where << ": not drawn";
        EXPECT_EQ(Utf16ToUtf8(faint), "") << where << ": less than half of the outline's ink";
      }
    }
  }
}

}  // namespace
}  // namespace rf
