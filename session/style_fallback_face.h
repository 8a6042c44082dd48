#pragma once
// Where a style's fallback face meets the program's fallback setting (the font's, in the form of
// font/fallback_face.h): the one place that reads it for "스타일 저장..." and --save-style, and sets
// it for "스타일 불러오기..." and --style.
#include <string>
#include <string_view>

#include "session/glyph_setup.h"

namespace rf {

// The fallback face that a style of `glyphs` names: empty for the program's own, "none" for none.
std::u16string StyleFallbackFace(const GlyphSetup& glyphs);
// Sets the fallback face that a style names.
void UseStyleFallbackFace(GlyphSetup& glyphs, std::u16string_view face);

}  // namespace rf
