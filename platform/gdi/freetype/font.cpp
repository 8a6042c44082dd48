#include <ft2build.h>
#include FT_BITMAP_H
#include FT_LCD_FILTER_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_GLYPH_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <type_traits>

#include "platform/gdi/gdi.h"
#include "platform/gdi/spread.h"
#include "platform/gdi/freetype/column_render.h"
#include "platform/gdi/freetype/objects.h"

namespace rf::gdi {

namespace {

constexpr int kMaxPixels = 2048;            // larger fonts are refused
constexpr int kDefaultPixels = 16;          // lfHeight 0
constexpr FT_Fixed kItalicShear = 0x0366A;  // about 12 degrees, as synthetic slant

int Round(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

SizedFace::SizedFace(const FaceMatch& match, int ppem)
    : face_(match.face), syntheticBold_(match.syntheticBold), syntheticItalic_(match.syntheticItalic) {
  FT_Face ft = face_->ft();
  if (FT_New_Size(ft, &size_) != 0) {
    size_ = nullptr;
    return;
  }
  FT_Activate_Size(size_);
  if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(ppem)) != 0) {
    FT_Done_Size(size_);
    size_ = nullptr;
  }
}

SizedFace::~SizedFace() {
  if (size_ != nullptr) FT_Done_Size(size_);
}

FT_Face SizedFace::Activate() const {
  FT_Activate_Size(size_);
  return face_->ft();
}

namespace {
void HoldEveryRow(Font& font);
}  // namespace

FontHandle CreateFontIndirectW(const LOGFONTW& logFont) { return CreateFontWithFallback(logFont, kSystemFace); }

FontHandle CreateFontWithFallback(const LOGFONTW& logFont, std::optional<std::u16string_view> fallbackFace) {
  const std::u16string name = FaceNameOf(logFont);
  if (std::abs(static_cast<long>(logFont.lfHeight)) > kMaxPixels || std::abs(static_cast<long>(logFont.lfWidth)) > kMaxPixels) {
    return nullptr;
  }

  const bool italic = logFont.lfItalic != 0;
  FontLibrary& library = FontLibrary::Instance();
  const FaceMatch match = library.Find(name, logFont.lfWeight, italic);
  if (!match.face) return nullptr;
  const Face& face = *match.face;

  FontHandle font(new Font);
  font->logFont = logFont;
  const int cellUnits = face.WinAscent() + face.WinDescent();
  if (logFont.lfHeight < 0) {
    font->ppem = -logFont.lfHeight;
  } else if (logFont.lfHeight > 0 && cellUnits > 0) {
    font->ppem = std::max(1, Round(static_cast<double>(logFont.lfHeight) * face.UnitsPerEm() / cellUnits));
  } else {
    font->ppem = kDefaultPixels;
  }
  font->primary = std::make_unique<SizedFace>(match, font->ppem);
  if (!font->primary->valid()) return nullptr;
  // The fallback face is looked up in the same weight and slant, so that the units it draws
  // take the style too, made up where its family lacks it.
  if (fallbackFace) {
    if (const FaceMatch fallback = library.Find(*fallbackFace, logFont.lfWeight, italic);
        fallback.face && fallback.face != match.face) {
      font->fallback = std::make_unique<SizedFace>(fallback, font->ppem);
      if (!font->fallback->valid()) font->fallback.reset();
    }
  }

  const double scale = static_cast<double>(font->ppem) / face.UnitsPerEm();
  font->ascent = Round(face.WinAscent() * scale);
  font->descent = Round(face.WinDescent() * scale);
  font->quality = logFont.lfQuality;
  HoldEveryRow(*font);
  if (logFont.lfWidth != 0) {
    const double average = face.AverageWidth() * scale;
    font->xScale = average > 0 ? std::abs(static_cast<double>(logFont.lfWidth)) / average : 1.0;
  }
  return font;
}

void DeleteObject::operator()(Font* font) const { delete font; }

std::u16string ActualFamilyOf(const Font& font) {
  const FT_Face face = font.primary->face().ft();
  std::u16string family;
  for (const char* c = face->family_name; c != nullptr && *c != '\0'; ++c) family.push_back(static_cast<unsigned char>(*c));
  return family;
}

FontSynthesis SynthesisOf(const Font& font) { return {font.primary->SyntheticBold(), font.primary->SyntheticItalic()}; }

std::vector<std::vector<std::u16string>> InstalledFamilies() { return FontLibrary::Instance().InstalledFamilies(); }

namespace {

struct RenderStyle {
  FT_Int32 loadTarget;
  FT_Render_Mode renderMode;
  bool subpixel;
};

RenderStyle StyleFor(BYTE quality) {
  switch (quality) {
    case NONANTIALIASED_QUALITY:
      return {FT_LOAD_TARGET_MONO, FT_RENDER_MODE_MONO, false};
    case CLEARTYPE_QUALITY:
    case CLEARTYPE_NATURAL_QUALITY:
      return {FT_LOAD_TARGET_LCD, FT_RENDER_MODE_LCD, true};
    default:  // the default quality is greyscale antialiasing
      return {FT_LOAD_TARGET_NORMAL, FT_RENDER_MODE_NORMAL, false};
  }
}

// Turns the slot's bitmap into coverage bytes.
void CopyCoverage(const FT_Bitmap& bitmap, GlyphImage& image) {
  const int rows = static_cast<int>(bitmap.rows);
  const int pitch = bitmap.pitch;
  const auto row = [&](int y) {
    return pitch >= 0 ? bitmap.buffer + static_cast<std::ptrdiff_t>(y) * pitch
                      : bitmap.buffer + static_cast<std::ptrdiff_t>(rows - 1 - y) * -pitch;
  };
  switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_MONO:
      image.width = static_cast<int>(bitmap.width);
      image.coverage.assign(static_cast<std::size_t>(image.width) * rows, 0);
      for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < image.width; ++x) {
          const bool on = (row(y)[x / 8] >> (7 - x % 8)) & 1;
          image.coverage[static_cast<std::size_t>(y) * image.width + x] = on ? 255 : 0;
        }
      }
      break;
    case FT_PIXEL_MODE_GRAY: {
      image.width = static_cast<int>(bitmap.width);
      image.coverage.assign(static_cast<std::size_t>(image.width) * rows, 0);
      const int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
      for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < image.width; ++x) {
          image.coverage[static_cast<std::size_t>(y) * image.width + x] = static_cast<std::uint8_t>(row(y)[x] * 255 / levels);
        }
      }
      break;
    }
    case FT_PIXEL_MODE_LCD:
      image.subpixel = true;
      image.width = static_cast<int>(bitmap.width / 3);
      image.coverage.assign(static_cast<std::size_t>(image.width) * 3 * rows, 0);
      for (int y = 0; y < rows; ++y) {
        std::copy_n(row(y), image.width * 3, image.coverage.begin() + static_cast<std::ptrdiff_t>(y) * image.width * 3);
      }
      break;
    case FT_PIXEL_MODE_BGRA:
      image.width = static_cast<int>(bitmap.width);
      image.coverage.assign(static_cast<std::size_t>(image.width) * rows, 0);
      for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < image.width; ++x) image.coverage[static_cast<std::size_t>(y) * image.width + x] = row(y)[x * 4 + 3];
      }
      break;
    default:
      image.width = 0;
      break;
  }
  image.rows = image.width > 0 ? rows : 0;
}

bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// Sets the library's LCD filter for the font's subpixel rendering; the filter set, none otherwise.
FT_LcdFilter UseLcdFilter(const Font& font, const RenderStyle& style) {
  if (!style.subpixel) return FT_LCD_FILTER_NONE;
  const FT_LcdFilter filter = font.quality == CLEARTYPE_NATURAL_QUALITY ? FT_LCD_FILTER_LIGHT : FT_LCD_FILTER_DEFAULT;
  FT_Library_SetLcdFilter(FontLibrary::Instance().Ft(), filter);
  return filter;
}

// An outline that the rasteriser gave up on in one piece, rendered in columns as that render
// would have drawn it, into the image's coverage and place; false when that fails too.
bool CopyColumns(const FT_Outline& outline, const RenderStyle& style, FT_LcdFilter filter, GlyphImage& image) {
  std::optional<ColumnBitmap> columns = RenderInColumns(FontLibrary::Instance().Ft(), outline, style.renderMode, filter);
  if (!columns) return false;
  CopyCoverage(columns->View(), image);
  image.left = columns->left;
  image.top = columns->top;
  return true;
}

// The advance of the glyph just loaded into the slot, in whole pixels.
int AdvanceOf(const SizedFace& sized, const FT_GlyphSlotRec& slot) {
  return static_cast<int>((slot.advance.x + 32) >> 6) + (sized.SyntheticBold() ? 1 : 0);
}

struct RenderOutcome {
  bool loaded = false;
  bool hadOutline = false;  // the glyph has contours, so it should show ink
};

// Loads one glyph of the face as `flags` say and, when it is drawable, renders it in `style`.
RenderOutcome RenderInto(const Font& font, const SizedFace& sized, FT_UInt index, FT_Int32 flags, const RenderStyle& style,
                         bool drawable, GlyphImage& image) {
  RenderOutcome outcome;
  const FT_Face face = sized.face().ft();
  if (FT_Load_Glyph(face, index, flags) != 0) return outcome;
  outcome.loaded = true;
  FT_GlyphSlot slot = face->glyph;
  image = GlyphImage{};
  image.advance = AdvanceOf(sized, *slot);
  if (!drawable) return outcome;
  if (sized.SyntheticBold() && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_EmboldenXY(&slot->outline, 64, 0);
  outcome.hadOutline = slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_contours > 0;
  bool ok = true;
  if (slot->format != FT_GLYPH_FORMAT_BITMAP) {
    const FT_LcdFilter filter = UseLcdFilter(font, style);
    const FT_Error error = FT_Render_Glyph(slot, style.renderMode);
    // The outline stays in the slot, as it was, when the rasteriser gives up on it.
    if (error == FT_Err_Raster_Overflow) {
      CopyColumns(slot->outline, style, filter, image);
      return outcome;
    }
    ok = error == 0;
  } else if (sized.SyntheticBold()) {
    ok = FT_GlyphSlot_Own_Bitmap(slot) == 0 && FT_Bitmap_Embolden(FontLibrary::Instance().Ft(), &slot->bitmap, 64, 0) == 0;
  }
  if (ok) {
    CopyCoverage(slot->bitmap, image);
    image.left = slot->bitmap_left;
    image.top = slot->bitmap_top;
  }
  return outcome;
}

// The face's ascent and descent, each rounded to whole pixels, can fall short of its glyphs
// once hinting has moved their edges to the pixel grid (tops pushed up a row, descenders down
// one), and a cell that short cuts a row of ink off every such picture. The cell holds the
// reach of the face's glyphs with the half pixel that grid-fitting may move an edge.
void HoldEveryRow(Font& font) {
  const Face& face = font.primary->face();
  const double scale = static_cast<double>(font.ppem) / face.UnitsPerEm();
  const DesignExtent& extent = face.Extent();
  constexpr double kGridFit = 0.5;
  if (extent.top > 0) font.ascent = std::max(font.ascent, static_cast<int>(std::ceil(extent.top * scale + kGridFit)));
  if (extent.bottom > 0) font.descent = std::max(font.descent, static_cast<int>(std::ceil(extent.bottom * scale + kGridFit)));
}

// The ink of a rendered glyph in coverage units (a subpixel image counts its three channels as one).
double InkOf(const GlyphImage& image) {
  // Summed in integers, which the compiler does many at a time.
  std::uint64_t ink = 0;
  for (const std::uint8_t c : image.coverage) ink += c;
  return image.subpixel ? static_cast<double>(ink) / 3 : static_cast<double>(ink);
}

// The ink of the glyph's outline as the font designs it, without hinting: its area brought to
// the font's size, in coverage units (a slant keeps the area, a width scales it).
double UnhintedInk(const Font& font, const Face& face, FT_UInt index) {
  const double pixelsPerUnit = static_cast<double>(font.ppem) / face.UnitsPerEm();
  return face.DesignArea(index) * pixelsPerUnit * pixelsPerUnit * font.xScale * 255;
}

// At the smallest sizes the monochrome rasteriser can miss a mark thinner than a pixel
// altogether (a comma, an apostrophe, a middle dot), hinted or not. Such a glyph is drawn
// smoothed and made monochrome at half coverage, or at the coverage of its darkest pixels when
// none reaches half: a mark that has ink keeps some.
void KeepSmallMarks(const Font& font, const SizedFace& sized, FT_UInt index, FT_Int32 unhinted, RenderOutcome& outcome,
                    GlyphImage& image, double best) {
  const RenderStyle smoothed{FT_LOAD_TARGET_LIGHT, FT_RENDER_MODE_NORMAL, false};
  GlyphImage candidate;
  const RenderOutcome again = RenderInto(font, sized, index, unhinted | smoothed.loadTarget, smoothed, true, candidate);
  if (!again.loaded || candidate.coverage.empty()) return;
  constexpr std::uint8_t kHalf = 128;
  const std::uint8_t darkest = *std::max_element(candidate.coverage.begin(), candidate.coverage.end());
  const std::uint8_t threshold = std::min(kHalf, darkest);
  if (threshold == 0) return;
  for (std::uint8_t& c : candidate.coverage) c = c >= threshold ? 255 : 0;
  if (InkOf(candidate) <= best) return;
  candidate.advance = image.advance;
  image = std::move(candidate);
  outcome = again;
}

// The font's own hinting can collapse thin strokes at small sizes (the shaft of "→", the bar of
// "≤", the top of a circle) and the monochrome rasteriser can lose small marks altogether. A
// glyph that keeps too little of its outline's ink is hinted again lightly (vertically only),
// then not at all; the first faithful image is kept, else the one with the most ink.
void KeepStrokes(const Font& font, const SizedFace& sized, FT_UInt index, FT_Int32 flags, const RenderStyle& style,
                 RenderOutcome& outcome, GlyphImage& image) {
  constexpr double kFaithful = 0.75;
  const double outline = UnhintedInk(font, sized.face(), index);
  double best = InkOf(image);
  if (outline <= 0 || best >= kFaithful * outline) return;
  const FT_Int32 unhinted = flags & ~FT_LOAD_TARGET_(0xF);
  const FT_Int32 retries[] = {unhinted | static_cast<FT_Int32>(FT_LOAD_TARGET_LIGHT),
                              unhinted | static_cast<FT_Int32>(FT_LOAD_NO_HINTING)};
  for (const FT_Int32 retry : retries) {
    GlyphImage candidate;
    const RenderOutcome again = RenderInto(font, sized, index, retry, style, true, candidate);
    if (!again.loaded) continue;
    const double ink = InkOf(candidate);
    if (ink <= best) continue;
    candidate.advance = image.advance;  // the advance stays the hinted one, as the text measures it
    image = std::move(candidate);
    outcome = again;
    best = ink;
    if (best >= kFaithful * outline) return;
  }
  if (style.renderMode == FT_RENDER_MODE_MONO) KeepSmallMarks(font, sized, index, unhinted, outcome, image, best);
}

// The face of the font that draws a unit, and the unit's glyph in it: the font's own face, else
// its fallback face; the own face with glyph 0 when neither has one (a control character or a
// lone surrogate is in neither).
struct UnitGlyph {
  const SizedFace* sized;
  FT_UInt index;
};

UnitGlyph FindUnitGlyph(const Font& font, char16_t unit) {
  if (unit < 0x20 || IsSurrogate(unit)) return {font.primary.get(), 0};
  if (const FT_UInt own = FT_Get_Char_Index(font.primary->face().ft(), unit); own != 0) return {font.primary.get(), own};
  if (font.fallback) {
    if (const FT_UInt other = FT_Get_Char_Index(font.fallback->face().ft(), unit); other != 0)
      return {font.fallback.get(), other};
  }
  return {font.primary.get(), 0};
}

// The face that draws a unit and the unit's glyph in it (0 when none does), with the face's
// transform for the font set until the object goes.
class GlyphInFace {
 public:
  GlyphInFace(const Font& font, char16_t unit) {
    const UnitGlyph found = FindUnitGlyph(font, unit);
    sized_ = found.sized;
    index_ = found.index;
    face_ = sized_->Activate();
    FT_Matrix matrix{static_cast<FT_Fixed>(std::lround(font.xScale * 0x10000)), sized_->SyntheticItalic() ? kItalicShear : 0, 0,
                     0x10000};
    transformed_ = matrix.xx != 0x10000 || matrix.xy != 0;
    FT_Set_Transform(face_, transformed_ ? &matrix : nullptr, nullptr);
  }
  ~GlyphInFace() { FT_Set_Transform(face_, nullptr, nullptr); }
  GlyphInFace(const GlyphInFace&) = delete;
  GlyphInFace& operator=(const GlyphInFace&) = delete;

  const SizedFace& sized() const { return *sized_; }
  FT_UInt index() const { return index_; }
  // The load flags of the font's quality; bitmap strikes cannot be slanted or scaled.
  FT_Int32 Flags(const RenderStyle& style) const {
    return FT_LOAD_DEFAULT | style.loadTarget | (transformed_ ? FT_LOAD_NO_BITMAP : 0);
  }

 private:
  const SizedFace* sized_ = nullptr;
  FT_UInt index_ = 0;
  FT_Face face_ = nullptr;
  bool transformed_ = false;
};

struct GlyphDone {
  void operator()(FT_Glyph glyph) const { FT_Done_Glyph(glyph); }
};
using OwnedGlyph = std::unique_ptr<std::remove_pointer_t<FT_Glyph>, GlyphDone>;

// The glyph's coverage spread by `width` pixels all round (a disc): the widened shape of a glyph
// that has no outline to stroke (a bitmap strike).
GlyphImage Spread(const GlyphImage& glyph, int width) {
  GlyphImage spread;
  spread.advance = glyph.advance;
  spread.subpixel = false;
  spread.left = glyph.left - width;
  spread.top = glyph.top + width;
  spread.width = glyph.width + 2 * width;
  spread.rows = glyph.rows + 2 * width;
  spread.coverage.assign(static_cast<std::size_t>(spread.width) * spread.rows, 0);
  const int channels = glyph.subpixel ? 3 : 1;
  for (int y = 0; y < glyph.rows; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      std::uint8_t c = 0;
      for (int k = 0; k < channels; ++k)
        c = std::max(c, glyph.coverage[(static_cast<std::size_t>(y) * glyph.width + x) * channels + k]);
      if (c == 0) continue;
      for (int dy = -width; dy <= width; ++dy) {
        for (int dx = -width; dx <= width; ++dx) {
          if (!WithinSpread(dx, dy, width)) continue;
          std::uint8_t& out = spread.coverage[static_cast<std::size_t>(y + width + dy) * spread.width + (x + width + dx)];
          out = std::max(out, c);
        }
      }
    }
  }
  return spread;
}

// The glyph's outline with every edge moved `width` pixels outward (FreeType's emboldening,
// which keeps the glyph where it is once moved back by the width), rasterised as the glyph is;
// nothing when the glyph has no outline. FreeType's stroker would round the corners, at three
// times the cost of a whole Apply.
std::optional<GlyphImage> WidenedOutline(const Font& font, const GlyphInFace& glyph, int width, int advance) {
  const RenderStyle style = StyleFor(font.quality);
  const FT_Face face = glyph.sized().face().ft();
  if (glyph.index() == 0 || FT_Load_Glyph(face, glyph.index(), glyph.Flags(style) | FT_LOAD_NO_BITMAP) != 0) return std::nullopt;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_contours <= 0) return std::nullopt;
  if (glyph.sized().SyntheticBold()) FT_Outline_EmboldenXY(&slot->outline, 64, 0);
  // The strength is the growth across the glyph, both edges together; the grown outline keeps its
  // lower left corner, so it is moved back by one edge's growth.
  const FT_Pos pixels = static_cast<FT_Pos>(width) * 64;
  FT_Outline_EmboldenXY(&slot->outline, 2 * pixels, 2 * pixels);
  FT_Outline_Translate(&slot->outline, -pixels, -pixels);
  FT_Glyph loaded = nullptr;
  if (FT_Get_Glyph(slot, &loaded) != 0) return std::nullopt;
  OwnedGlyph owned(loaded);
  const FT_LcdFilter filter = UseLcdFilter(font, style);
  FT_Glyph rendered = owned.release();
  const FT_Error error = FT_Glyph_To_Bitmap(&rendered, style.renderMode, nullptr, true);
  owned.reset(rendered);  // the bitmap; the outline itself where the rasteriser gave up on it
  GlyphImage image;
  if (error == FT_Err_Raster_Overflow) {
    if (!CopyColumns(reinterpret_cast<const FT_OutlineGlyphRec*>(owned.get())->outline, style, filter, image))
      return std::nullopt;
  } else if (error != 0) {
    return std::nullopt;
  } else {
    const auto* bitmap = reinterpret_cast<const FT_BitmapGlyphRec*>(owned.get());
    CopyCoverage(bitmap->bitmap, image);
    image.left = bitmap->left;
    image.top = bitmap->top;
  }
  image.advance = advance;
  return image;
}

}  // namespace

std::vector<UnitFace> FacesOfUnits(const Font& font, std::u16string_view units) {
  std::vector<UnitFace> faces;
  faces.reserve(units.size());
  for (const char16_t unit : units) {
    const UnitGlyph found = FindUnitGlyph(font, unit);
    faces.push_back(found.index == 0                    ? UnitFace::Missing
                    : found.sized == font.primary.get() ? UnitFace::Own
                                                        : UnitFace::Fallback);
  }
  return faces;
}

const GlyphImage* LoadGlyph(const Font& font, char16_t unit) {
  if (const auto cached = font.glyphs.find(unit); cached != font.glyphs.end()) return &cached->second;
  GlyphImage image;
  const GlyphInFace glyph(font, unit);
  const SizedFace* sized = &glyph.sized();
  const FT_UInt index = glyph.index();
  // A unit that no face draws (a control character, a lone surrogate) measures like the
  // face's default glyph and leaves no ink.
  const bool drawable = index != 0;

  const RenderStyle style = StyleFor(font.quality);
  const FT_Int32 flags = glyph.Flags(style);
  RenderOutcome outcome = RenderInto(font, *sized, index, flags, style, drawable, image);
  if (outcome.hadOutline) KeepStrokes(font, *sized, index, flags, style, outcome, image);
  if (!outcome.loaded) return nullptr;
  if (font.glyphs.size() >= Font::kGlyphsKept) font.glyphs.clear();
  return &font.glyphs.emplace(unit, std::move(image)).first->second;
}

std::optional<int> GlyphAdvance(const Font& font, char16_t unit) {
  if (const auto cached = font.glyphs.find(unit); cached != font.glyphs.end()) return cached->second.advance;
  if (const auto known = font.advances.find(unit); known != font.advances.end()) return known->second;
  // Loaded as LoadGlyph loads it, but not rendered: measuring a whole subset ahead of drawing it
  // would render every glyph twice.
  const GlyphInFace glyph(font, unit);
  const FT_Face face = glyph.sized().face().ft();
  if (FT_Load_Glyph(face, glyph.index(), glyph.Flags(StyleFor(font.quality))) != 0) return std::nullopt;
  const int advance = AdvanceOf(glyph.sized(), *face->glyph);
  font.advances.emplace(unit, advance);
  return advance;
}

const GlyphImage* LoadWidenedGlyph(const Font& font, char16_t unit, int width) {
  const std::uint32_t key = (static_cast<std::uint32_t>(width) << 16) | unit;
  if (const auto cached = font.widened.find(key); cached != font.widened.end()) return &cached->second;
  const GlyphImage* plain = LoadGlyph(font, unit);
  if (plain == nullptr) return nullptr;
  // Widening loads the glyph into the face's slot only, so `plain` stays the cached image.
  std::optional<GlyphImage> widened;
  {
    const GlyphInFace glyph(font, unit);
    widened = WidenedOutline(font, glyph, width, plain->advance);
  }
  if (!widened) widened = Spread(*plain, width);
  if (font.widened.size() >= Font::kGlyphsKept) font.widened.clear();
  return &font.widened.emplace(key, std::move(*widened)).first->second;
}

int AddFontResourceW(const std::filesystem::path& file) { return FontLibrary::Instance().AddFontResource(file); }

bool RemoveFontResourceW(const std::filesystem::path& file) { return FontLibrary::Instance().RemoveFontResource(file); }

std::optional<std::u16string> GetFontResourceFaceName(const std::filesystem::path& file) {
  return FontLibrary::Instance().FaceNameOfResource(file);
}

std::uintptr_t AddPrivateMemoryFont(std::vector<std::uint8_t> data, const std::u16string& faceName) {
  return FontLibrary::Instance().AddMemoryFont(std::move(data), faceName);
}

bool RemovePrivateMemoryFont(std::uintptr_t reference) { return FontLibrary::Instance().RemoveMemoryFont(reference); }

bool IsPrivateFaceName(std::u16string_view faceName) { return FontLibrary::Instance().IsPrivateName(faceName); }

std::u16string FamilyOfPrivateMemoryFont(std::u16string_view faceName) {
  return FontLibrary::Instance().FamilyOfMemoryFont(faceName);
}

std::u16string FamilyNameOfFontData(const std::vector<std::uint8_t>& data) { return FontLibrary::Instance().FamilyNameOf(data); }

}  // namespace rf::gdi
