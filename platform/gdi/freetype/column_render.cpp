#include "platform/gdi/freetype/column_render.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

namespace rf::gdi {

FT_Bitmap ColumnBitmap::View() {
  FT_Bitmap bitmap{};
  bitmap.rows = rows;
  bitmap.width = width;
  bitmap.pitch = pitch;
  bitmap.buffer = buffer.data();
  bitmap.num_grays = 256;
  bitmap.pixel_mode = pixelMode;
  return bitmap;
}

namespace {

// FreeType renders nothing beyond these pixel coordinates.
constexpr FT_Pos kLowest = -0x8000;
constexpr FT_Pos kHighest = 0x7FFF;
// Nor does this path render a bitmap larger than this, whatever a font's box claims.
constexpr std::size_t kLargestBitmap = std::size_t{1} << 26;
// The oversampling of the smooth renderer for outlines whose contours overlap.
constexpr int kOverlapScale = 4;

using FiveTaps = std::array<unsigned int, 5>;

// The weights of FreeType's own filters (FT_LCD_FILTER_DEFAULT and FT_LCD_FILTER_LIGHT).
std::optional<FiveTaps> WeightsOf(FT_LcdFilter filter) {
  switch (filter) {
    case FT_LCD_FILTER_DEFAULT:
      return FiveTaps{0x08, 0x4D, 0x56, 0x4D, 0x08};
    case FT_LCD_FILTER_LIGHT:
      return FiveTaps{0x00, 0x55, 0x56, 0x55, 0x00};
    default:
      return std::nullopt;
  }
}

// A copy of an outline that may be moved and scaled.
class OutlineCopy {
 public:
  OutlineCopy(FT_Library library, const FT_Outline& source) : library_(library) {
    allocated_ = FT_Outline_New(library, static_cast<FT_UInt>(source.n_points), source.n_contours, &outline_) == 0;
    valid_ = allocated_ && FT_Outline_Copy(&source, &outline_) == 0;
  }
  ~OutlineCopy() {
    if (allocated_) FT_Outline_Done(library_, &outline_);
  }
  OutlineCopy(const OutlineCopy&) = delete;
  OutlineCopy& operator=(const OutlineCopy&) = delete;

  bool valid() const { return valid_; }
  FT_Outline& get() { return outline_; }
  void Scale(int x, int y) {
    for (FT_Vector& point : std::span(outline_.points, static_cast<std::size_t>(outline_.n_points))) {
      point.x *= x;
      point.y *= y;
    }
  }

 private:
  FT_Library library_;
  FT_Outline outline_{};
  bool allocated_ = false;
  bool valid_ = false;
};

// Where the rasteriser's spans go: the bitmap's bottom row, as FreeType counts rows upwards.
struct SpanTarget {
  unsigned char* bottom;
  int pitch;
};

void CopySpans(int y, int count, const FT_Span* spans, void* user) {
  const auto& target = *static_cast<const SpanTarget*>(user);
  unsigned char* line = target.bottom - static_cast<std::ptrdiff_t>(y) * target.pitch;
  for (const FT_Span& span : std::span(spans, static_cast<std::size_t>(count)))
    std::fill_n(line + span.x, span.len, span.coverage);
}

// An outline whose contours overlap is rendered four times as finely each way, and each pixel
// sums its sixteen with the rounding of FreeType's own overlap rendering.
void AddOverlappingSpans(int y, int count, const FT_Span* spans, void* user) {
  const auto& target = *static_cast<const SpanTarget*>(user);
  unsigned char* line = target.bottom - static_cast<std::ptrdiff_t>(y / kOverlapScale) * target.pitch;
  for (const FT_Span& span : std::span(spans, static_cast<std::size_t>(count))) {
    const unsigned int cover = (span.coverage + kOverlapScale * kOverlapScale / 2) / (kOverlapScale * kOverlapScale);
    for (int x = span.x; x < span.x + span.len; ++x) {
      const unsigned int sum = line[x / kOverlapScale] + cover;
      line[x / kOverlapScale] = static_cast<unsigned char>(sum - (sum >> 8));
    }
  }
}

// Renders the columns [from, to) of the outline's `rows` rows, in the rasteriser's own
// coordinates, through `params`; a run of columns that overflows is rendered in halves. The
// outline is clipped rather than moved: FreeType halves the sum of two coordinates towards zero
// where it makes up a point between two control points, so a move that made them negative would
// move that point by a unit more or less.
FT_Error RenderColumns(FT_Library library, FT_Outline& outline, FT_Raster_Params& params, FT_Pos rows, FT_Pos from, FT_Pos to) {
  params.clip_box = {from, 0, to, rows};
  FT_Error error = FT_Outline_Render(library, &outline, &params);
  if (error == FT_Err_Raster_Overflow && to - from > 1) {
    const FT_Pos middle = from + (to - from) / 2;
    error = RenderColumns(library, outline, params, rows, from, middle);
    if (error == 0) error = RenderColumns(library, outline, params, rows, middle, to);
  }
  return error;
}

// FreeType's horizontal five-tap filter of an LCD bitmap, in place.
void FilterLcd(ColumnBitmap& bitmap, const FiveTaps& weights) {
  if (bitmap.width < 2) return;
  const auto clamp = [](unsigned int value) { return static_cast<unsigned char>(std::min(value >> 8, 255U)); };
  for (unsigned int y = 0; y < bitmap.rows; ++y) {
    unsigned char* line = bitmap.buffer.data() + static_cast<std::size_t>(y) * bitmap.pitch;
    std::array<unsigned int, 5> fir{};
    unsigned int value = line[0];
    fir[2] = weights[2] * value;
    fir[3] = weights[3] * value;
    fir[4] = weights[4] * value;
    value = line[1];
    fir[1] = fir[2] + weights[1] * value;
    fir[2] = fir[3] + weights[2] * value;
    fir[3] = fir[4] + weights[3] * value;
    fir[4] = weights[4] * value;
    unsigned int x = 2;
    for (; x < bitmap.width; ++x) {
      value = line[x];
      fir[0] = fir[1] + weights[0] * value;
      fir[1] = fir[2] + weights[1] * value;
      fir[2] = fir[3] + weights[2] * value;
      fir[3] = fir[4] + weights[3] * value;
      fir[4] = weights[4] * value;
      line[x - 2] = clamp(fir[0]);
    }
    line[x - 2] = clamp(fir[1]);
    line[x - 1] = clamp(fir[2]);
  }
}

}  // namespace

std::optional<ColumnBitmap> RenderInColumns(FT_Library library, const FT_Outline& outline, FT_Render_Mode mode,
                                            FT_LcdFilter filter) {
  return RenderInColumns(library, outline, mode, filter, kColumnWidth);
}

std::optional<ColumnBitmap> RenderInColumns(FT_Library library, const FT_Outline& outline, FT_Render_Mode mode,
                                            FT_LcdFilter filter, unsigned int columnWidth) {
  const bool lcd = mode == FT_RENDER_MODE_LCD;
  if (columnWidth == 0 || (!lcd && mode != FT_RENDER_MODE_NORMAL && mode != FT_RENDER_MODE_LIGHT)) return std::nullopt;
  std::optional<FiveTaps> weights;
  if (lcd && filter != FT_LCD_FILTER_NONE) {
    weights = WeightsOf(filter);
    if (!weights) return std::nullopt;
  }

  // The bitmap's box as FreeType presets the slot's: the outline's box out to whole pixels,
  // widened for an LCD filter by the part of a pixel that its outer taps reach.
  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  if (weights) {
    box.xMin -= (*weights)[0] != 0 ? 43 : (*weights)[1] != 0 ? 22 : 0;
    box.xMax += (*weights)[4] != 0 ? 43 : (*weights)[3] != 0 ? 22 : 0;
  }
  const FT_Pos left = box.xMin >> 6;
  const FT_Pos bottom = box.yMin >> 6;
  const FT_Pos right = (box.xMax + 63) >> 6;
  const FT_Pos top = (box.yMax + 63) >> 6;
  if (left < kLowest || bottom < kLowest || right > kHighest || top > kHighest) return std::nullopt;

  ColumnBitmap bitmap;
  bitmap.left = static_cast<int>(left);
  bitmap.top = static_cast<int>(top);
  bitmap.rows = static_cast<unsigned int>(top - bottom);
  bitmap.width = static_cast<unsigned int>(right - left) * (lcd ? 3 : 1);
  bitmap.pitch = static_cast<int>(lcd ? (bitmap.width + 3) & ~3U : bitmap.width);
  bitmap.pixelMode = lcd ? FT_PIXEL_MODE_LCD : FT_PIXEL_MODE_GRAY;
  const std::size_t bytes = static_cast<std::size_t>(bitmap.rows) * static_cast<std::size_t>(bitmap.pitch);
  if (bytes > kLargestBitmap) return std::nullopt;
  bitmap.buffer.assign(bytes, 0);
  if (bytes == 0) return bitmap;

  // In the rasteriser's coordinates, which its spans give in 16 bits.
  const bool overlapping = !lcd && (outline.flags & FT_OUTLINE_OVERLAP) != 0;
  const int scale = overlapping ? kOverlapScale : 1;
  const FT_Pos width = static_cast<FT_Pos>(bitmap.width) * scale;
  const FT_Pos rows = static_cast<FT_Pos>(bitmap.rows) * scale;
  if (width > kHighest) return std::nullopt;

  OutlineCopy copy(library, outline);
  if (!copy.valid()) return std::nullopt;
  FT_Outline_Translate(&copy.get(), -left * 64, -bottom * 64);
  copy.Scale(lcd ? 3 : scale, scale);
  SpanTarget target{bitmap.buffer.data() + static_cast<std::size_t>(bitmap.rows - 1) * bitmap.pitch, bitmap.pitch};
  FT_Raster_Params params{};
  params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
  params.gray_spans = overlapping ? AddOverlappingSpans : CopySpans;
  params.user = &target;
  FT_Error error = 0;
  for (FT_Pos from = 0; from < width && error == 0; from += columnWidth) {
    error = RenderColumns(library, copy.get(), params, rows, from, std::min(width, from + static_cast<FT_Pos>(columnWidth)));
  }
  if (error != 0) return std::nullopt;
  if (weights) FilterLcd(bitmap, *weights);
  return bitmap;
}

}  // namespace rf::gdi
