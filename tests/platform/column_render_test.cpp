#include "platform/gdi/freetype/column_render.h"

#include <gtest/gtest.h>

#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi/freetype/outline_ink.h"
#include "support/fonts.h"

namespace rf::gdi {
namespace {

class ColumnRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FT_Library created = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&created), 0);
    library.reset(created);
    FT_Face opened = nullptr;
    ASSERT_EQ(FT_New_Face(library.get(), test::kNanumGothic.c_str(), 0, &opened), 0);
    face.reset(opened);
  }

  // Loads `c` at `ppem` pixels stretched `xScale` times, as the drawing layer loads it for a width.
  FT_GlyphSlot Load(char32_t c, int ppem, double xScale, FT_Int32 target) {
    EXPECT_EQ(FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(ppem)), 0);
    FT_Matrix matrix{static_cast<FT_Fixed>(std::lround(xScale * 0x10000)), 0, 0, 0x10000};
    FT_Set_Transform(face.get(), &matrix, nullptr);
    EXPECT_EQ(FT_Load_Glyph(face.get(), FT_Get_Char_Index(face.get(), c), FT_LOAD_NO_BITMAP | target), 0);
    return face->glyph;
  }

  // A copy of the slot's outline, which rendering the slot turns into a bitmap.
  struct OutlineCopy {
    explicit OutlineCopy(FT_Library library, const FT_Outline& source) : library(library) {
      EXPECT_EQ(FT_Outline_New(library, static_cast<FT_UInt>(source.n_points), source.n_contours, &outline), 0);
      EXPECT_EQ(FT_Outline_Copy(&source, &outline), 0);
    }
    ~OutlineCopy() { FT_Outline_Done(library, &outline); }
    OutlineCopy(const OutlineCopy&) = delete;
    OutlineCopy& operator=(const OutlineCopy&) = delete;
    FT_Library library;
    FT_Outline outline{};
  };

  std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> library{nullptr, FT_Done_FreeType};
  std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> face{nullptr, FT_Done_Face};
};

std::string RowsOf(const FT_Bitmap& bitmap) {
  std::string rows;
  for (unsigned int y = 0; y < bitmap.rows; ++y) {
    rows.append(reinterpret_cast<const char*>(bitmap.buffer) + static_cast<std::ptrdiff_t>(y) * bitmap.pitch, bitmap.width);
  }
  return rows;
}

// Coverage in pixels (an LCD bitmap's three channels count as one).
double InkOf(const FT_Bitmap& bitmap) {
  std::uint64_t ink = 0;
  for (const char c : RowsOf(bitmap)) ink += static_cast<unsigned char>(c);
  return static_cast<double>(ink) / 255 / (bitmap.pixel_mode == FT_PIXEL_MODE_LCD ? 3 : 1);
}

struct Mode {
  FT_Int32 target;
  FT_Render_Mode render;
  FT_LcdFilter filter;
  const char* name;
};
const Mode kNormal{FT_LOAD_TARGET_NORMAL, FT_RENDER_MODE_NORMAL, FT_LCD_FILTER_NONE, "normal"};
const Mode kLight{FT_LOAD_TARGET_LIGHT, FT_RENDER_MODE_LIGHT, FT_LCD_FILTER_NONE, "light"};
const Mode kLcd{FT_LOAD_TARGET_LCD, FT_RENDER_MODE_LCD, FT_LCD_FILTER_DEFAULT, "LCD"};
const Mode kLcdLight{FT_LOAD_TARGET_LCD, FT_RENDER_MODE_LCD, FT_LCD_FILTER_LIGHT, "LCD, light filter"};

// Glyphs that FreeType renders in one piece come out the same in columns of any width, in each
// mode and filter, and with overlapping contours (oversampled), to the byte and in the same place.
TEST_F(ColumnRenderTest, ColumnsGiveWhatOnePieceGives) {
  struct Case {
    char32_t c;
    int ppem;
    double xScale;
    Mode mode;
    bool overlap;
    unsigned int columnWidth;
  };
  const Case cases[] = {
      {U'가', 12, 1, kNormal, false, 1},     {U'강', 27, 20, kNormal, false, 7},  {U'W', 12, 30, kLight, false, 64},
      {U'&', 5, 40, kNormal, true, 5},       {U'강', 27, 10, kNormal, true, 128}, {U'강', 12, 10, kLcd, false, 3},
      {U'g', 27, 15, kLcdLight, false, 128}, {U'ㅋ', 12, 1, kLcd, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<std::uint32_t>(c.c)) + " at " + std::to_string(c.ppem) + " px, x" +
                 std::to_string(c.xScale) + ", " + c.mode.name + (c.overlap ? ", overlapping" : "") + ", columns " +
                 std::to_string(c.columnWidth));
    FT_GlyphSlot slot = Load(c.c, c.ppem, c.xScale, c.mode.target);
    if (c.overlap) slot->outline.flags |= FT_OUTLINE_OVERLAP;
    const OutlineCopy outline(library.get(), slot->outline);
    if (c.mode.filter != FT_LCD_FILTER_NONE) {
      ASSERT_EQ(FT_Library_SetLcdFilter(library.get(), c.mode.filter), 0);
    }
    ASSERT_EQ(FT_Render_Glyph(slot, c.mode.render), 0);

    std::optional<ColumnBitmap> columns =
        RenderInColumns(library.get(), outline.outline, c.mode.render, c.mode.filter, c.columnWidth);
    ASSERT_TRUE(columns);
    const FT_Bitmap view = columns->View();
    EXPECT_EQ(view.pixel_mode, slot->bitmap.pixel_mode);
    EXPECT_EQ(view.width, slot->bitmap.width);
    EXPECT_EQ(view.rows, slot->bitmap.rows);
    EXPECT_EQ(view.pitch, slot->bitmap.pitch);
    EXPECT_EQ(columns->left, slot->bitmap_left);
    EXPECT_EQ(columns->top, slot->bitmap_top);
    EXPECT_GT(InkOf(view), 0);
    EXPECT_TRUE(RowsOf(view) == RowsOf(slot->bitmap)) << "the coverage differs";
  }
}

// Glyphs stretched so far that FreeType gives up on them in one piece come out whole in columns:
// as much ink as their outlines hold, the same in columns of any width.
TEST_F(ColumnRenderTest, WhatOnePieceGivesUpOnComesOutWhole) {
  struct Case {
    char32_t c;
    int ppem;
    double xScale;
    Mode mode;
  };
  const Case cases[] = {{U'강', 27, 80, kNormal}, {U'오', 12, 180, kNormal}, {U'나', 5, 400, kLight}, {U'강', 12, 60, kLcd}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<std::uint32_t>(c.c)) + " at " + std::to_string(c.ppem) + " px, x" +
                 std::to_string(c.xScale) + ", " + c.mode.name);
    FT_GlyphSlot slot = Load(c.c, c.ppem, c.xScale, c.mode.target);
    const OutlineCopy outline(library.get(), slot->outline);
    if (c.mode.filter != FT_LCD_FILTER_NONE) {
      ASSERT_EQ(FT_Library_SetLcdFilter(library.get(), c.mode.filter), 0);
    }
    ASSERT_EQ(FT_Render_Glyph(slot, c.mode.render), FT_Err_Raster_Overflow) << "FreeType renders this glyph in one piece now";

    std::optional<ColumnBitmap> columns = RenderInColumns(library.get(), outline.outline, c.mode.render, c.mode.filter);
    ASSERT_TRUE(columns);
    const double area = OutlineArea(outline.outline) / (64.0 * 64.0);
    EXPECT_NEAR(InkOf(columns->View()), area, 0.02 * area);
    FT_BBox box;
    FT_Outline_Get_CBox(&outline.outline, &box);
    EXPECT_LE(columns->left, box.xMin >> 6);
    EXPECT_GE(columns->left + static_cast<int>(columns->View().width / (c.mode.render == FT_RENDER_MODE_LCD ? 3 : 1)),
              (box.xMax + 63) >> 6);

    std::optional<ColumnBitmap> narrowest = RenderInColumns(library.get(), outline.outline, c.mode.render, c.mode.filter, 1);
    ASSERT_TRUE(narrowest);
    EXPECT_TRUE(RowsOf(narrowest->View()) == RowsOf(columns->View())) << "columns a pixel wide give other coverage";
  }
}

// What this path does not render: a mode it does not draw (monochrome, whose rasteriser does not
// overflow so), a filter that is not FreeType's own, an outline beyond the coordinates FreeType renders.
TEST_F(ColumnRenderTest, RefusesWhatFreeTypeWouldNotRender) {
  FT_GlyphSlot slot = Load(U'가', 12, 1, FT_LOAD_TARGET_NORMAL);
  OutlineCopy outline(library.get(), slot->outline);
  EXPECT_FALSE(RenderInColumns(library.get(), outline.outline, FT_RENDER_MODE_MONO, FT_LCD_FILTER_NONE));
  EXPECT_FALSE(RenderInColumns(library.get(), outline.outline, FT_RENDER_MODE_LCD, FT_LCD_FILTER_LEGACY));
  EXPECT_FALSE(RenderInColumns(library.get(), outline.outline, FT_RENDER_MODE_NORMAL, FT_LCD_FILTER_NONE, 0));
  FT_Outline_Translate(&outline.outline, 0x7FFF * 64, 0);
  EXPECT_FALSE(RenderInColumns(library.get(), outline.outline, FT_RENDER_MODE_NORMAL, FT_LCD_FILTER_NONE));
  FT_Outline_Translate(&outline.outline, -0x7FFF * 64, -0x10000 * 64);
  EXPECT_FALSE(RenderInColumns(library.get(), outline.outline, FT_RENDER_MODE_NORMAL, FT_LCD_FILTER_NONE));
}

}  // namespace
}  // namespace rf::gdi
