#pragma once
// The drawing layer: fonts from a LOGFONTW, memory drawing contexts with 24-bit bottom-up
// bitmaps, text output and measurement, pixel reads and block transfers, with the meanings
// that the program relies on. Handles are owned through std::unique_ptr; selecting an object
// into a context does not transfer ownership. The objects are opaque here: on Linux they are the
// layer's own, over FreeType (freetype/), on Windows the system's GDI objects (win32/).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace rf::gdi {

class Font;
class Bitmap;
class DeviceContext;

// Owning handles: releasing one is DeleteObject (fonts, bitmaps) or DeleteDC (contexts).
struct DeleteObject {
  void operator()(Font* font) const;
  void operator()(Bitmap* bitmap) const;
};
struct DeleteDC {
  void operator()(DeviceContext* dc) const;
};
using FontHandle = std::unique_ptr<Font, DeleteObject>;
using BitmapHandle = std::unique_ptr<Bitmap, DeleteObject>;
using DcHandle = std::unique_ptr<DeviceContext, DeleteDC>;

// Fonts
// The drawing layer matches faces in a font configuration of its own, read from the system's
// configuration files (no more of them than matching needs) and released with the layer. In a
// process whose toolkit uses the system's configuration already (the desktop program's), call
// this before anything draws: the layer then shares the process's one instead of reading a
// second. Nothing to do on Windows.
void ShareProcessFontConfiguration();
// The units that a font's own face lacks are drawn by the system's face, kSystemFace, in the
// font's size and style.
FontHandle CreateFontIndirectW(const LOGFONTW& logFont);
// The same with another face for those units, looked up as a face name is; with none, they are
// left undrawn (measured as the font's own face measures a unit it has no glyph for).
FontHandle CreateFontWithFallback(const LOGFONTW& logFont, std::optional<std::u16string_view> fallbackFace);
// Which of a font's faces draws a unit: its own, the fallback face, or neither.
enum class UnitFace { Own, Fallback, Missing };
// The face of each unit of `units`, in their order.
std::vector<UnitFace> FacesOfUnits(const Font& font, std::u16string_view units);
// The family name of the face that draws, as its font file gives it in English, and whether bold
// or slant are made up because the family has no such face; for tests and diagnostics.
std::u16string ActualFamilyOf(const Font& font);
struct FontSynthesis {
  bool bold = false;
  bool italic = false;
};
FontSynthesis SynthesisOf(const Font& font);
// The families of the fonts installed on the system, each under the names its fonts give it
// (its English name first where it has one), in the order of those first names; for the lists
// of faces that a user picks from. Ask before adding any font file: the system's list holds the
// faces of the private font table too.
std::vector<std::vector<std::u16string>> InstalledFamilies();

// The private font table.
int AddFontResourceW(const std::filesystem::path& file);
bool RemoveFontResourceW(const std::filesystem::path& file);
// The face name of an added font file, at most 31 units; nothing when it is not added.
std::optional<std::u16string> GetFontResourceFaceName(const std::filesystem::path& file);
// The face name of the first face of an added font file that answers to `name` (any of its
// family names, in any case), at most 31 units; nothing when the file has no such face.
std::optional<std::u16string> GetFontResourceFaceName(const std::filesystem::path& file, std::u16string_view name);
// The face names of an added font file's faces, in the file's order, each once.
std::vector<std::u16string> GetFontResourceFaceNames(const std::filesystem::path& file);

// Bitmaps and contexts
BitmapHandle CreateDIBSection(const BITMAPINFOHEADER& header);
// As deep as the bitmap the context holds: on GDI a fresh memory context's is 1 bit per pixel, so
// pictures in the program's colours are made with CreateDIBSection.
BitmapHandle CreateCompatibleBitmap(const DeviceContext& dc, int width, int height);
DcHandle CreateCompatibleDC(const DeviceContext* dc = nullptr);

Font* SelectObject(DeviceContext& dc, Font* font);
Bitmap* SelectObject(DeviceContext& dc, Bitmap* bitmap);
Font* CurrentFont(const DeviceContext& dc);

COLORREF SetTextColor(DeviceContext& dc, COLORREF colour);
// Sets the colour of the context's brush and returns the one before.
COLORREF SetDCBrushColor(DeviceContext& dc, COLORREF colour);

// Fills with the context's brush, white in a fresh memory context.
bool FillRect(DeviceContext& dc, const RECT& rect);
// Draws the one-pixel border just inside `rect` with the context's brush.
bool FrameRect(DeviceContext& dc, const RECT& rect);
// Draws the units with the top-left of the first cell at (x, y), on opaque white cells.
bool TextOutW(DeviceContext& dc, int x, int y, const char16_t* text, int count);
// The same with `effects`: on cells grown by what the effects reach (Before() left and above,
// After() right and below), the shadow first, then the outline, then the glyphs over them. The
// outline is the glyph widened all round, smoothed as the font's quality smooths the glyph (on
// Linux its outline widened by FreeType; on Windows the glyph as the system draws it, spread).
// With no effect, TextOutW itself.
bool TextOutWithEffects(DeviceContext& dc, int x, int y, const char16_t* text, int count, const TextEffects& effects);
bool GetTextExtentPoint32W(DeviceContext& dc, const char16_t* text, int count, SIZE* size);

COLORREF GetPixel(const DeviceContext& dc, int x, int y);
bool BitBlt(DeviceContext& target, int x, int y, int width, int height, const DeviceContext& source, int sx, int sy, DWORD rop);
// Copies the top-left format.biWidth x `lines` region of the bitmap, bottom row first, into
// `bits`; columns and rows beyond the bitmap come out white. Returns the lines copied, 0 when
// the format is not 24-bit or `bits` is too small.
int GetDIBits(const DeviceContext& dc, const Bitmap& bitmap, unsigned start, unsigned lines, std::span<std::uint8_t> bits,
              const BITMAPINFOHEADER& format, unsigned usage);

// Fonts held in memory (the embedded-font module registers its fonts here).
std::uintptr_t AddPrivateMemoryFont(std::vector<std::uint8_t> data, const std::u16string& faceName);
bool RemovePrivateMemoryFont(std::uintptr_t reference);
bool IsPrivateFaceName(std::u16string_view faceName);
// The family name that the data of a font held in memory under `faceName` gives itself, which the
// face name may not be (two fonts of one family are held under names of their own); empty for
// any other face.
std::u16string FamilyOfPrivateMemoryFont(std::u16string_view faceName);
std::u16string FamilyNameOfFontData(const std::vector<std::uint8_t>& data);

}  // namespace rf::gdi
