#pragma once
// The glyph colour settings that the colour palette edits and the core reads: one colour for
// every glyph, or a palette from which each character gets a colour at random.
#include <string>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace rf {

using gdi::COLORREF;

struct GlyphColours {
  COLORREF m_colour = 0x008A28FF;        // red 255, green 40, blue 138
  bool m_randomPalette = false;          // set exactly when m_palette is not empty
  std::vector<COLORREF> m_palette;
  std::u16string m_paletteName;
};

// Where a character's own colour comes from in random-palette mode: the colour map.
class CharacterColours {
 public:
  virtual ~CharacterColours() = default;
  // The character's colour; black for a character the map does not hold.
  virtual COLORREF ColourOf(char16_t c) const = 0;
};

// The option "/ 문자 제외하기(&U)" of the main window's menu, which the menu mirrors. While
// checked, "/" stays in the subset and is drawn as plain text; unchecked, "/" is left out of
// the subset when it is built and is drawn like any other glyph.
struct SlashOption {
  bool m_checked = true;
};

}  // namespace rf
