#pragma once
// The preview control: the preview strip on white inside a black frame, drawn from the window's
// current state at every paint, so that what it shows is never older than that state.
#include <string_view>

#include "imaging/glyph_rasteriser.h"
#include "platform/gdi/gdi.h"

namespace rf {

// Draws the control of `width` x `height` into `dc`: white, the strip in its rectangle less one
// pixel on every side, then the frame on that pixel. False when the control is too small to hold
// a strip. `set` may be null.
bool DrawPreviewFrame(gdi::DeviceContext& dc, int width, int height, const CharacterColours* set, std::u16string_view text,
                      const GlyphSources& sources);

}  // namespace rf
