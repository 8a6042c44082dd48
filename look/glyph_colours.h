#pragma once
// The glyph colour settings that the colour palette edits and the core reads: one colour for
// every glyph, or a palette from which each character gets a colour at random.
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace rf {

using gdi::COLORREF;

class GlyphColours {
 public:
  // One colour for every glyph, and no palette.
  void UseColour(COLORREF colour) {
    m_colour = colour;
    m_palette.clear();
    m_randomPalette = false;
  }
  // A colour of `palette` for each character at random, under the palette's name; false, changing
  // nothing, for a palette without a colour.
  bool UsePalette(std::u16string name, std::vector<COLORREF> palette) {
    if (palette.empty()) return false;
    m_paletteName = std::move(name);
    m_palette = std::move(palette);
    m_randomPalette = true;
    return true;
  }

  // The one colour (kept while a palette is in use).
  COLORREF Colour() const { return m_colour; }
  // Whether each character gets a colour of the palette at random.
  bool RandomPalette() const { return m_randomPalette; }
  const std::vector<COLORREF>& Palette() const { return m_palette; }
  // The name of the palette last used (kept after a colour is chosen).
  const std::u16string& PaletteName() const { return m_paletteName; }

 private:
  COLORREF m_colour = 0x008A28FF;  // red 255, green 40, blue 138
  bool m_randomPalette = false;    // set exactly when m_palette is not empty
  std::vector<COLORREF> m_palette;
  std::u16string m_paletteName;
};

// Where a character's own colour comes from in random-palette mode: the colour map.
class CharacterColours {
 public:
  virtual ~CharacterColours() = default;
  // The character's colour; black for a character the map does not hold.
  virtual COLORREF ColourOf(char16_t c) const = 0;
  // Whether the subset would take `c` but does not hold it: typed in the messenger, it shows in
  // the messenger's own font.
  virtual bool Lacks(char16_t) const { return false; }
};

// The option "/ 문자 제외하기(&U)" of the main window's menu, which the menu mirrors. While
// checked, "/" stays in the subset and is drawn as plain text; unchecked, "/" is left out of
// the subset when it is built and is drawn like any other glyph.
struct SlashOption {
  bool m_checked = true;
};

}  // namespace rf
