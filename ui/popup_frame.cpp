/*
 * Draws a raised two-pixel border just inside a rectangle, as one-pixel strips in the system's 3D
 * colours, and leaves the interior untouched.
 */
#include "ui/popup_frame.h"

#include "platform/dialog/system_colours.h"

namespace rf {

namespace {

// Leaves the brush colour changed; DrawPopupFrame restores it once at the end.
void Fill(gdi::DeviceContext& dc, gdi::COLORREF colour, const gdi::RECT& rect) {
  gdi::SetDCBrushColor(dc, colour);
  gdi::FillRect(dc, rect);
}

}  // namespace

void DrawPopupFrame(gdi::DeviceContext& dc, const gdi::RECT& rect) {
  const int x = rect.left;
  const int y = rect.top;
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  // Returns before the brush is touched.
  if (w < 2 || h < 2) return;
  // Setting a colour is how the previous one is obtained; the white itself is never drawn.
  const gdi::COLORREF brushBefore = gdi::SetDCBrushColor(dc, gdi::kWhite);
  // The outer pair: the left and top lines stop short of the corners that the other pair takes.
  Fill(dc, GetSysColor(COLOR_3DHILIGHT), gdi::RECT{x, y, x + 1, y + h - 1});
  Fill(dc, GetSysColor(COLOR_3DHILIGHT), gdi::RECT{x, y, x + w - 1, y + 1});
  Fill(dc, GetSysColor(COLOR_3DDKSHADOW), gdi::RECT{x, y + h - 1, x + w, y + h});
  Fill(dc, GetSysColor(COLOR_3DDKSHADOW), gdi::RECT{x + w - 1, y, x + w, y + h});
  // The same pattern one pixel further in. In a 10 by 6 frame the light lines cover rows 1 to 3
  // and columns 1 to 7, and the shadow takes row 4 and column 8.
  if (w > 4 && h > 4) {
    Fill(dc, GetSysColor(COLOR_3DFACE), gdi::RECT{x + 1, y + 1, x + 2, y + h - 2});
    Fill(dc, GetSysColor(COLOR_3DFACE), gdi::RECT{x + 1, y + 1, x + w - 2, y + 2});
    Fill(dc, GetSysColor(COLOR_3DSHADOW), gdi::RECT{x + 1, y + h - 2, x + w - 1, y + h - 1});
    Fill(dc, GetSysColor(COLOR_3DSHADOW), gdi::RECT{x + w - 2, y + 1, x + w - 1, y + h - 1});
  }
  gdi::SetDCBrushColor(dc, brushBefore);
}

}  // namespace rf
