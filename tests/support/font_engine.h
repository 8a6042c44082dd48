#pragma once
// What the tests expect of the font engine where that is the engine's own property: FreeType on
// Linux, the system's GDI and t2embed.dll on Windows (tested here under Wine).
#include <cstddef>
#include <string_view>

#if defined(_WIN32)
#include "platform/win32/windows_headers.h"
#endif

namespace rf::test {

#if defined(_WIN32)
// Characters that the start font draws without ink, in code point order. GDI draws the face's box
// for a character that the face lacks, such as U+200B in NanumGothic; the no-break and the
// ideographic space are in the face, blank.
inline constexpr std::u16string_view kInklessCharacters = u"\u00A0\u3000";
inline constexpr char16_t kInklessCharacter = u'\u3000';
// How the result message lists them: by their codes, since neither shows.
inline constexpr std::u16string_view kInklessCharactersShown = u"U+00A0 U+3000";
// What Apply of the default subset says. Under Wine, with the Korean faces replaced by the
// Debian fonts, no face draws these three, and the message names them.
inline constexpr std::u16string_view kDefaultSubsetApplied = u"2906개중 2902개가 적용되었습니다.\n\n-적용되지 않은 문자-\n≡〓￣";
// The same with 똠 and 뷁 added, and how many of the default subset's characters go undrawn.
inline constexpr std::u16string_view kDefaultSubsetAndTwoApplied =
    u"2908개중 2904개가 적용되었습니다.\n\n-적용되지 않은 문자-\n≡〓￣";
inline constexpr std::size_t kDefaultSubsetUndrawn = 3;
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
inline constexpr std::u16string_view kInklessCharacters = u"\u200B\u200C";
inline constexpr char16_t kInklessCharacter = u'\u200B';
inline constexpr std::u16string_view kInklessCharactersShown = u"U+200B U+200C";
inline constexpr std::u16string_view kDefaultSubsetApplied = u"2905개가 적용되었습니다.";
inline constexpr std::u16string_view kDefaultSubsetAndTwoApplied = u"2907개가 적용되었습니다.";
inline constexpr std::size_t kDefaultSubsetUndrawn = 0;
inline constexpr bool kWebFontsAreRead = true;
inline constexpr bool kARemovedFilesFaceNeverStandsInTheWay = true;
inline bool EmbeddedFontsLoad() { return true; }  // the program's own module, on libeot
#endif

}  // namespace rf::test
