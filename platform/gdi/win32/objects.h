#pragma once
// The objects behind the drawing layer's handles on Windows: the system's GDI objects, with
// what the layer's meanings need beside them.
#include "platform/win32/windows_headers.h"

#include <string>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/win32/wide_text.h"

namespace rf::gdi {

class DeviceContext;

// The system does not delete an object that a context still holds (a bitmap stays, and so
// leaks): so each object knows the contexts it is selected into, and is put out of them first.
class Font {
 public:
  LOGFONTW logFont;  // as asked for
  HFONT handle = nullptr;
  std::vector<DeviceContext*> selectedInto;
  // The units that the font's face lacks: drawn by `fallback`, a face in the same size and style,
  // with its baseline on the font's own; left undrawn with `leavesLackingUndrawn`; otherwise (no
  // such face could be made) drawn as the system draws them.
  HFONT fallback = nullptr;
  bool leavesLackingUndrawn = false;
  int ascent = 0;          // the font's own, in pixels
  int fallbackAscent = 0;  // the fallback face's
};

class Bitmap {
 public:
  HBITMAP handle = nullptr;
  int width = 0;
  int height = 0;
  // The pixels of a DIB section (24-bit rows of blue, green, red); null for a device bitmap.
  std::uint8_t* bits = nullptr;
  bool topDown = false;
  DeviceContext* selectedInto = nullptr;  // a bitmap is in one context at most
};

class DeviceContext {
 public:
  HDC handle = nullptr;
  Font* font = nullptr;
  Bitmap* bitmap = nullptr;
  // What the context held when it was made, put back before it is deleted, so that the
  // program's objects are never left selected into a dead context.
  HGDIOBJ originalFont = nullptr;
  HGDIOBJ originalBitmap = nullptr;
};

// The system's description of a font, converted from the program's.
::LOGFONTW ToSystem(const LOGFONTW& logFont);
LOGFONTW FromSystem(const ::LOGFONTW& logFont);

using win32::FromWide;
using win32::ToWide;

// The font that a context draws with when none is selected: as on the Linux side, the stock
// Korean face at 12 pixels, so that both draw the same fallback.
HFONT StockFontHandle();

}  // namespace rf::gdi
