#pragma once
// What the tests expect of the font engine where that is the engine's own property: FreeType on
// Linux, the system's GDI and t2embed.dll on Windows (tested here under Wine).
#if defined(_WIN32)
#include <windows.h>
#endif

namespace rf::test {

#if defined(_WIN32)
// A character that the start font draws without ink. GDI draws the face's box for a character
// that the face lacks, such as U+200B in NanumGothic; the ideographic space is in the face, blank.
inline constexpr char16_t kInklessCharacter = u'\u3000';
// WOFF and WOFF2 are FreeType's: GDI does not read them, so the program refuses them there.
inline constexpr bool kWebFontsAreRead = false;
// Wine may go on drawing with a face of a private font file that was removed when a file added
// after it holds a face of the same name, and then draws neither (it falls back).
inline constexpr bool kARemovedFilesFaceNeverStandsInTheWay = false;
// Wine's t2embed.dll does not implement TTLoadEmbeddedFont; a real Windows' does.
inline bool EmbeddedFontsLoad() {
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll == nullptr || ::GetProcAddress(ntdll, "wine_get_version") == nullptr;
}
#else
inline constexpr char16_t kInklessCharacter = u'\u200B';
inline constexpr bool kWebFontsAreRead = true;
inline constexpr bool kARemovedFilesFaceNeverStandsInTheWay = true;
inline bool EmbeddedFontsLoad() { return true; }  // the program's own module, on libeot
#endif

}  // namespace rf::test
