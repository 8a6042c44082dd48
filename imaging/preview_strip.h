#pragma once
// The preview: a text drawn as the messenger would show it after Apply, each character as the
// image it would get, side by side, built off-screen and copied in one step.
#include <cstdint>
#include <string_view>
#include <vector>

#include "imaging/glyph_rasteriser.h"
#include "platform/gdi/gdi.h"

namespace rf {

// The colour of the line under a character that the subset lacks.
inline constexpr gdi::COLORREF kLackingMark = 0x000000FF;  // red

// Draws `text` into `rect` of `target`; the first image at x = 3, every image hanging from
// y = ((bottom - top) / 2) - (side / 5), cut at the rectangle's right edge. A character that
// `set` lacks is underlined in kLackingMark. `set` may be null.
bool DrawPreviewStrip(const CharacterColours* set, gdi::DeviceContext& target, const gdi::RECT& rect, std::u16string_view text,
                      const GlyphSources& sources);

// The main window's preview control of `width` x `height`, drawn into `dc`: white, the strip in
// its rectangle less one pixel on every side, then a black frame on that pixel. False when the
// control is too small to hold a strip. `set` may be null.
bool DrawPreviewControl(gdi::DeviceContext& dc, int width, int height, const CharacterColours* set, std::u16string_view text,
                        const GlyphSources& sources);

// The preview control drawn off-screen: rows top-down, three bytes (red, green, blue) a pixel;
// empty when no image can be made.
std::vector<std::uint8_t> PreviewControlImage(const CharacterColours* set, int width, int height, std::u16string_view text,
                                              const GlyphSources& sources);

}  // namespace rf
