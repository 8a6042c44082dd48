#include "session/style_fallback_face.h"

namespace rf {

// The face is only kept so far: nothing draws with it yet.
std::u16string StyleFallbackFace(const GlyphSetup& glyphs) { return glyphs.styleFallbackFace; }

void UseStyleFallbackFace(GlyphSetup& glyphs, std::u16string_view face) { glyphs.styleFallbackFace = face; }

}  // namespace rf
