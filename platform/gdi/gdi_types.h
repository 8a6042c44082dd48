#pragma once
// The structures and constants of the drawing layer, with the meanings the program relies on.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/windows_names.h"

namespace rf::gdi {

using BYTE = std::uint8_t;
using LONG = std::int32_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using COLORREF = std::uint32_t;  // 0x00BBGGRR

// The face of a Korean system's stock font, in which text is drawn when nothing else is asked for.
inline constexpr std::u16string_view kSystemFace = u"굴림";

struct LOGFONTW {
  LONG lfHeight = 0;  // negative: the character (em) height in pixels; positive: the cell height
  LONG lfWidth = 0;   // 0: the face's own proportions; else the average character width
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  char16_t lfFaceName[LF_FACESIZE] = {};
};

// The face name of a description: up to its first zero unit.
inline std::u16string FaceNameOf(const LOGFONTW& logFont) {
  const auto* const end = std::find(std::begin(logFont.lfFaceName), std::end(logFont.lfFaceName), u'\0');
  return std::u16string(std::begin(logFont.lfFaceName), end);
}

// Writes `face` into the description, cut to 31 units and ended with a zero unit.
inline void SetFaceName(LOGFONTW& logFont, std::u16string_view face) {
  const std::size_t length = std::min<std::size_t>(face.size(), LF_FACESIZE - 1);
  std::copy_n(face.begin(), length, logFont.lfFaceName);
  std::fill(logFont.lfFaceName + length, std::end(logFont.lfFaceName), u'\0');
}

struct BITMAPINFOHEADER {
  DWORD biSize = 40;
  LONG biWidth = 0;
  LONG biHeight = 0;  // positive: rows stored bottom-up
  WORD biPlanes = 1;
  WORD biBitCount = 24;
  DWORD biCompression = 0;  // BI_RGB
  DWORD biSizeImage = 0;
  LONG biXPelsPerMeter = 0;
  LONG biYPelsPerMeter = 0;
  DWORD biClrUsed = 0;
  DWORD biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct SIZE {
  LONG cx = 0;
  LONG cy = 0;
};

struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;

  bool operator==(const RECT&) const = default;
};

inline constexpr COLORREF kWhite = 0x00FFFFFF;

// What TextOutWithEffects draws with the glyphs: an outline `outline` pixels wide around each
// glyph's outline, and a shadow of the glyph (with its outline) `shadow` pixels right and down,
// each in a colour of its own; 0 is none.
struct TextEffects {
  int outline = 0;
  COLORREF outlineColour = 0;
  int shadow = 0;
  COLORREF shadowColour = 0;

  bool None() const { return outline <= 0 && shadow <= 0; }
  // How far the effects reach beyond the glyphs' cells: left and top, right and bottom.
  int Before() const { return outline > 0 ? outline : 0; }
  int After() const { return Before() + (shadow > 0 ? shadow : 0); }
  bool operator==(const TextEffects&) const = default;
};
inline constexpr COLORREF kBlack = 0x00000000;

// The font, bitmap and colour constants and macros (FW_BOLD, CLEARTYPE_QUALITY, SRCCOPY, RGB,
// ...) are the system's names (platform/windows_names.h), used unqualified.

// Bytes of one row of a 24-bit image: padded to a multiple of four.
constexpr DWORD Stride24(LONG width) {
  return width <= 0 ? 0 : static_cast<DWORD>(((24 * static_cast<std::int64_t>(width) + 31) / 32) * 4);
}

}  // namespace rf::gdi
