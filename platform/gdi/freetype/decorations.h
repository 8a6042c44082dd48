#pragma once
// Underline and strike-out: where a font's face puts them, in rows of the font's cell.
#include <vector>

namespace rf::gdi {

class Font;

// Whole rows of a cell: the first counted from the cell's top, and how many.
struct RowBand {
  int top = 0;
  int rows = 0;
};

// The underline and the strike-out that the font asks for (none, one or both), at the positions
// and thicknesses of its face scaled to its size, at least one row thick and inside the cell.
std::vector<RowBand> DecorationsOf(const Font& font);

}  // namespace rf::gdi
