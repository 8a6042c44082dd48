#pragma once
// Text in a font whose face lacks some of its units, on the system's GDI: the units are found
// with GetGlyphIndicesW and drawn by the font's fallback face on the font's own baseline, or left
// undrawn, as the FreeType layer draws them.
#include "platform/win32/windows_headers.h"

#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/win32/objects.h"

namespace rf::gdi {

// Which of the font's faces draws each unit of `text`, in a context that has the font selected
// (and has it selected again afterwards).
std::vector<UnitFace> UnitFacesIn(HDC dc, const Font& font, const std::wstring& text);

// TextOutW in the context's font (null: the context's own), with its background mode: the
// fallback face's units on the font's baseline in cells of the font's height.
bool DrawUnits(HDC dc, const Font* font, int x, int y, const std::wstring& text);

// GetTextExtentPoint32W of what DrawUnits draws: the advances of the faces that draw the units,
// the font's own height.
bool MeasureUnits(HDC dc, const Font* font, const std::wstring& text, ::SIZE& extent);

}  // namespace rf::gdi
