/*
 * Fills the control white, draws the strip one pixel inside and the black frame last, all with the
 * device context's own brush, whose earlier colour it puts back.
 */
#include "ui/preview_frame.h"

#include "imaging/preview_strip.h"

namespace rf {

namespace {
constexpr gdi::COLORREF kBlack = 0x00000000;
}

bool DrawPreviewFrame(gdi::DeviceContext& dc, int width, int height, const CharacterColours* set, std::u16string_view text,
                      const GlyphSources& sources) {
  // At 3 x 3 the strip still gets one pixel, 1, 1 to 2, 2.
  if (width < 3 || height < 3) return false;
  const gdi::COLORREF brushBefore = gdi::SetDCBrushColor(dc, gdi::kWhite);
  gdi::FillRect(dc, gdi::RECT{0, 0, width, height});
  DrawPreviewStrip(set, dc, gdi::RECT{1, 1, width - 1, height - 1}, text, sources);
  gdi::SetDCBrushColor(dc, kBlack);
  gdi::FrameRect(dc, gdi::RECT{0, 0, width, height});
  gdi::SetDCBrushColor(dc, brushBefore);
  return true;
}

}  // namespace rf
