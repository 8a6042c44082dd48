#pragma once
// The raised two-pixel edge that sets a popup without a caption off from the window below it.
#include "platform/gdi/gdi.h"

namespace rf {

// Draws the edge just inside `rect` in the system's colours for raised window edges: light above
// and to the left, shadow below and to the right, with a softer inner pair.
void DrawPopupFrame(gdi::DeviceContext& dc, const gdi::RECT& rect);

}  // namespace rf
