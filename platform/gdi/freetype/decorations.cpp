#include "platform/gdi/freetype/decorations.h"

#include <ft2build.h>
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

#include "platform/gdi/freetype/objects.h"

namespace rf::gdi {

namespace {

// A stroke in font units: its top above the baseline (negative below) and its thickness.
struct Stroke {
  double top = 0;
  double thickness = 0;
};

Stroke UnderlineStroke(FT_Face face) {
  if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
      post != nullptr && post->underlineThickness > 0) {
    return {static_cast<double>(post->underlinePosition), static_cast<double>(post->underlineThickness)};
  }
  // FreeType's own figures, for faces without the table, give the centre of the stroke.
  return {face->underline_position + face->underline_thickness / 2.0, static_cast<double>(face->underline_thickness)};
}

Stroke StrikeOutStroke(FT_Face face, const Face& metrics) {
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
    return {static_cast<double>(os2->yStrikeoutPosition), static_cast<double>(os2->yStrikeoutSize)};
  }
  // Without the face's own figures: as thick as the underline, centred a quarter em up, about
  // half the height of a lower-case letter.
  const double thickness = UnderlineStroke(face).thickness;
  return {metrics.UnitsPerEm() / 4.0 + thickness / 2, thickness};
}

RowBand InCell(const Font& font, const Stroke& stroke) {
  const double scale = static_cast<double>(font.ppem) / font.primary->face().UnitsPerEm();
  const int cell = std::max(font.ascent + font.descent, 1);
  RowBand band;
  band.rows = std::clamp(static_cast<int>(std::lround(stroke.thickness * scale)), 1, cell);
  // The baseline lies between row ascent - 1 and row ascent.
  band.top = std::clamp(font.ascent - static_cast<int>(std::lround(stroke.top * scale)), 0, cell - band.rows);
  return band;
}

}  // namespace

std::vector<RowBand> DecorationsOf(const Font& font) {
  std::vector<RowBand> bands;
  const Face& face = font.primary->face();
  if (font.logFont.lfUnderline != 0) bands.push_back(InCell(font, UnderlineStroke(face.ft())));
  if (font.logFont.lfStrikeOut != 0) bands.push_back(InCell(font, StrikeOutStroke(face.ft(), face)));
  return bands;
}

}  // namespace rf::gdi
