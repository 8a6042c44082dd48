#include "platform/gdi/win32/fallback_text.h"

#include <memory>
#include <type_traits>

namespace rf::gdi {

namespace {

// The glyph index that GetGlyphIndicesW gives a unit the face lacks.
constexpr WORD kNoGlyph = 0xFFFF;

// A control character is in no face, as on the FreeType layer, though a face may map it.
bool IsControl(wchar_t unit) { return unit < 0x20; }

// How a unit is drawn: as the system draws it in the font, by the fallback face, or not at all.
enum class Drawn { BySystem, ByFallback, Undrawn };

Drawn DrawnAs(UnitFace face, const Font& font) {
  switch (face) {
    case UnitFace::Fallback:
      return Drawn::ByFallback;
    case UnitFace::Missing:
      return font.leavesLackingUndrawn ? Drawn::Undrawn : Drawn::BySystem;
    case UnitFace::Own:
      break;
  }
  return Drawn::BySystem;
}

struct Piece {
  std::size_t begin;
  int count;
  Drawn drawn;
};

// The text in pieces of units drawn alike; none when the system draws the whole text itself.
std::vector<Piece> PiecesOf(HDC dc, const Font* font, const std::wstring& text) {
  if (font == nullptr || (font->fallback == nullptr && !font->leavesLackingUndrawn)) return {};
  const std::vector<UnitFace> faces = UnitFacesIn(dc, *font, text);
  std::vector<Piece> pieces;
  bool bySystem = true;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    const Drawn drawn = DrawnAs(faces[i], *font);
    bySystem = bySystem && drawn == Drawn::BySystem;
    if (!pieces.empty() && pieces.back().drawn == drawn) {
      ++pieces.back().count;
    } else {
      pieces.push_back({i, 1, drawn});
    }
  }
  if (bySystem) pieces.clear();
  return pieces;
}

// A font selected into a context for the life of the object.
class Selection {
 public:
  Selection(HDC dc, HFONT font) : dc_(dc), previous_(::SelectObject(dc, font)) {}
  ~Selection() {
    if (previous_ != nullptr) ::SelectObject(dc_, previous_);
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// The advance of units in the selected font; -1 when they cannot be measured.
int AdvanceOf(HDC dc, const wchar_t* units, int count) {
  ::SIZE extent{};
  return ::GetTextExtentPoint32W(dc, units, count, &extent) != 0 ? extent.cx : -1;
}

int PieceAdvance(HDC dc, const Font& font, const std::wstring& text, const Piece& piece) {
  if (piece.drawn != Drawn::ByFallback) return AdvanceOf(dc, text.data() + piece.begin, piece.count);
  const Selection fallback(dc, font.fallback);
  return AdvanceOf(dc, text.data() + piece.begin, piece.count);
}

// The background of a cell, as an opaque TextOutW paints it.
bool PaintCell(HDC dc, int x, int y, int width, int height) {
  const HBRUSH background = ::CreateSolidBrush(::GetBkColor(dc));
  if (background == nullptr) return false;
  const ::RECT cell{x, y, x + width, y + height};
  const bool painted = ::FillRect(dc, &cell, background) != 0;
  ::DeleteObject(background);
  return painted;
}

struct DcDeleter {
  void operator()(HDC dc) const { ::DeleteDC(dc); }
};

}  // namespace

std::vector<UnitFace> UnitFacesIn(HDC dc, const Font& font, const std::wstring& text) {
  std::vector<UnitFace> faces(text.size(), UnitFace::Own);
  if (text.empty()) return faces;
  std::vector<WORD> own(text.size());
  const int count = static_cast<int>(text.size());
  if (::GetGlyphIndicesW(dc, text.c_str(), count, own.data(), GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR) return faces;
  std::wstring lacking;
  std::vector<std::size_t> where;
  for (std::size_t i = 0; i < own.size(); ++i) {
    if (own[i] != kNoGlyph && !IsControl(text[i])) continue;
    faces[i] = UnitFace::Missing;
    lacking.push_back(text[i]);
    where.push_back(i);
  }
  if (lacking.empty() || font.fallback == nullptr) return faces;
  std::vector<WORD> other(lacking.size());
  DWORD found = GDI_ERROR;
  {
    const Selection fallback(dc, font.fallback);
    found = ::GetGlyphIndicesW(dc, lacking.c_str(), static_cast<int>(lacking.size()), other.data(), GGI_MARK_NONEXISTING_GLYPHS);
  }
  if (found == GDI_ERROR) return faces;
  for (std::size_t j = 0; j < other.size(); ++j) {
    if (other[j] != kNoGlyph && !IsControl(lacking[j])) faces[where[j]] = UnitFace::Fallback;
  }
  return faces;
}

bool DrawUnits(HDC dc, const Font* font, int x, int y, const std::wstring& text) {
  const int count = static_cast<int>(text.size());
  const std::vector<Piece> pieces = PiecesOf(dc, font, text);
  if (pieces.empty()) return ::TextOutW(dc, x, y, text.c_str(), count) != 0;
  ::SIZE whole{};
  if (::GetTextExtentPoint32W(dc, text.c_str(), count, &whole) == 0) return false;
  const bool opaque = ::GetBkMode(dc) == OPAQUE;
  int pen = x;
  for (const Piece& piece : pieces) {
    const wchar_t* units = text.data() + piece.begin;
    const int advance = PieceAdvance(dc, *font, text, piece);
    if (advance < 0) return false;
    if (piece.drawn == Drawn::BySystem) {
      if (::TextOutW(dc, pen, y, units, piece.count) == 0) return false;
    } else {
      // A cell of the font's own height, behind glyphs of the fallback face on the font's baseline.
      if (opaque && !PaintCell(dc, pen, y, advance, whole.cy)) return false;
      if (piece.drawn == Drawn::ByFallback) {
        const int mode = ::SetBkMode(dc, TRANSPARENT);
        bool drawn = false;
        {
          const Selection fallback(dc, font->fallback);
          drawn = ::TextOutW(dc, pen, y + font->ascent - font->fallbackAscent, units, piece.count) != 0;
        }
        ::SetBkMode(dc, mode);
        if (!drawn) return false;
      }
    }
    pen += advance;
  }
  return true;
}

bool MeasureUnits(HDC dc, const Font* font, const std::wstring& text, ::SIZE& extent) {
  if (::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent) == 0) return false;
  const std::vector<Piece> pieces = PiecesOf(dc, font, text);
  if (pieces.empty()) return true;
  LONG width = 0;
  for (const Piece& piece : pieces) {
    const int advance = PieceAdvance(dc, *font, text, piece);
    if (advance < 0) return false;
    width += advance;
  }
  extent.cx = width;
  return true;
}

std::vector<UnitFace> FacesOfUnits(const Font& font, std::u16string_view units) {
  const std::wstring text(units.begin(), units.end());
  const std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter> dc(::CreateCompatibleDC(nullptr));
  if (!dc) return std::vector<UnitFace>(units.size(), UnitFace::Own);
  const Selection selected(dc.get(), font.handle);
  return UnitFacesIn(dc.get(), font, text);
}

}  // namespace rf::gdi
