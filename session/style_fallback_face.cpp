/*
 * Hands a style's fallback face to the font state and back, as is.
 */
#include "session/style_fallback_face.h"

namespace rf {

std::u16string StyleFallbackFace(const GlyphSetup& glyphs) { return glyphs.font.FallbackFace(); }

void UseStyleFallbackFace(GlyphSetup& glyphs, std::u16string_view face) { glyphs.font.SetFallbackFace(face); }

}  // namespace rf
