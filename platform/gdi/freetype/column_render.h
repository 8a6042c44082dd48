#pragma once
// FreeType's smooth rasteriser keeps the cells of a band of rows in a fixed pool on the stack
// and halves the band when they do not fit; when one row alone needs more cells than the pool
// holds, as the near-horizontal edges of a glyph stretched several hundred times its width do,
// it gives up with FT_Err_Raster_Overflow. Cells right of the clip box are dropped and those
// left of it merge into one, so the same outline rendered in columns narrow enough for the pool
// gives, column by column, exactly the coverage that a render in one piece would.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_LCD_FILTER_H

#include <optional>
#include <vector>

namespace rf::gdi {

// A rendered glyph's bitmap, its rows top down, with its place as FreeType gives it.
struct ColumnBitmap {
  std::vector<unsigned char> buffer;
  unsigned int width = 0;  // in bytes: three for each pixel of an LCD bitmap
  unsigned int rows = 0;
  int pitch = 0;
  unsigned char pixelMode = FT_PIXEL_MODE_GRAY;
  int left = 0;  // as the slot's bitmap_left and bitmap_top
  int top = 0;

  // A view for the functions that read an FT_Bitmap, valid while this object lives unchanged.
  FT_Bitmap View();
};

// The bitmap that FT_Render_Glyph gives `outline` in `mode` (normal, light or LCD filtered by
// `filter`, the library's filter as FT_Library_SetLcdFilter set it), rendered in columns. Nothing
// for another mode or filter, a bitmap beyond the coordinates FreeType renders or wider than its
// spans reach (32,767 pixels; a third of that for LCD, a quarter for overlapping contours), or an
// outline that still overflows in a column a pixel wide.
std::optional<ColumnBitmap> RenderInColumns(FT_Library library, const FT_Outline& outline, FT_Render_Mode mode,
                                            FT_LcdFilter filter);

// The columns' width, in pixels of the bitmap rendered (subpixels for LCD, a quarter pixel for an
// outline whose contours overlap); a column that still overflows is rendered in halves.
inline constexpr unsigned int kColumnWidth = 128;

// The same with columns `columnWidth` wide at first, for the tests.
std::optional<ColumnBitmap> RenderInColumns(FT_Library library, const FT_Outline& outline, FT_Render_Mode mode,
                                            FT_LcdFilter filter, unsigned int columnWidth);

}  // namespace rf::gdi
