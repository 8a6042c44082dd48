#pragma once
// Palette files: a name line, then one colour a line, as six hexadecimal digits RRGGBB or as
// three decimal numbers "R G B".
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "look/glyph_colours.h"

namespace rf {

// The first six units as RRGGBB: red + 256 x green + 65,536 x blue, or -1.
std::int64_t ParseHexColour(std::u16string_view text);

// Reads a palette file and puts its colours in use (GlyphColours::UsePalette); false, changing
// nothing, when the file yields no name or no colour.
bool LoadPaletteFile(const std::filesystem::path& path, GlyphColours& colours);

inline constexpr std::u16string_view kPaletteFileFilter = u"색상 파일 (*.qvp)|*.qvp|모든 파일 (*.*)|*.*||";
inline constexpr std::u16string_view kPaletteUnreadable = u"파일을 읽을 수 없습니다.";
// kPaletteUnreadable naming the file.
std::u16string PaletteUnreadableMessage(const std::filesystem::path& path);

}  // namespace rf
