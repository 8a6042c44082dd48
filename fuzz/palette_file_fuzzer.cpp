// Palette files (.qvp): loaded from the palette popup or named with --palette.
#include <cstddef>
#include <cstdint>

#include "fuzz_input.h"
#include "look/palette_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rf;
  const auto file = fuzz::WriteInput(data, size, "colours.qvp");
  GlyphColours colours;
  // LoadPaletteFile fills the same object, so this copy is what shows whether a refused file left
  // the palette and its name untouched.
  const GlyphColours before = colours;
  if (!LoadPaletteFile(file, colours)) {
    if (colours.Palette() != before.Palette() || colours.PaletteName() != before.PaletteName()) {
      fuzz::Broken("a palette file that was refused changed the settings");
    }
    // Refusal is a normal outcome for arbitrary bytes; the checks below hold only for a palette
    // that loaded.
    return 0;
  }
  if (colours.Palette().empty()) fuzz::Broken("a palette was loaded without a colour");
  if (colours.PaletteName().size() > 62) fuzz::Broken("a palette name is longer than its line may be");
  for (const COLORREF colour : colours.Palette()) {
    // A COLORREF keeps its channels in the low 24 bits: 0x00FF8000 passes, 0x01000000 aborts.
    if (colour > 0xFFFFFF) fuzz::Broken("a palette colour has bits beyond blue, green and red");
  }
  return 0;
}
