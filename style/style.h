#pragma once
// A style: every setting that Apply and the preview draw with, as a user saves it to keep, move
// to another computer or share. The font is named, never held: an installed face, or a font
// file's path with the digest of its bytes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/windows_names.h"
#include "look/glyph_effects.h"

namespace rf {

struct Style {
  // The font: an installed face, or a face of the font file (its first when empty).
  std::u16string face = std::u16string(gdi::kSystemFace);
  std::filesystem::path fontFile;  // empty for an installed face
  std::string fontSha256;          // 64 lower-case hexadecimal digits; empty: not checked
  int size = 12;                   // the character height in pixels
  int weight = 0;                  // as the font's description holds it: 0 or 100 to 1000
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  int charset = DEFAULT_CHARSET;
  int quality = DEFAULT_QUALITY;
  int spacing = 0;
  int width = 0;  // the average character width in pixels; 0: the face's own

  // The colours: one, or a palette from which each character takes one at random, drawn from
  // the seed.
  gdi::COLORREF colour = 0x008A28FF;
  std::u16string paletteName;
  std::vector<gdi::COLORREF> palette;
  std::uint32_t seed = 0;

  GlyphEffects effects = NoEffects();
  // The face that draws what the font lacks; empty: the program's own choice.
  std::u16string fallbackFace;
  bool slashExcluded = true;  // the option "/ 문자 제외하기"
  // The subset's text as the editor shows it; nothing for the built-in default.
  std::optional<std::u16string> subset;

  bool operator==(const Style&) const = default;
};

}  // namespace rf
