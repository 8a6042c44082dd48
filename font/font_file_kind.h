#pragma once
// Which font files "글꼴파일 불러오기" offers, and how it reads each, by the file's extension.
#include <filesystem>
#include <string_view>

namespace rf {

enum class FontFileKind {
  TrueType,  // .ttf: added to the drawing layer's private font table
  OpenType,  // .otf, collections (.ttc, .otc), web fonts (.woff, .woff2): added as .ttf is
  Embedded,  // .eot and every other extension: through the embedded-font module
};

// The kind of a font file, by its extension in any case.
FontFileKind FontFileKindOf(const std::filesystem::path& file);

// Web fonts (WOFF, WOFF2) are read where FreeType draws. The system's GDI on Windows reads
// neither, so there they are not offered.
#if defined(_WIN32)
inline constexpr bool kWebFontFilesOffered = false;
inline constexpr std::u16string_view kFontFileFilter =
    u"모든 파일 (*.*)|*.*|"
    u"모든 글꼴 (*.eot;*.ttf;*.otf;*.ttc;*.otc)|*.eot;*.ttf;*.otf;*.ttc;*.otc|"
    u"웹폰트 (*.eot)|*.eot|"
    u"트루타입 (*.ttf)|*.ttf|"
    u"오픈타입 (*.otf)|*.otf|"
    u"글꼴 모음 (*.ttc;*.otc)|*.ttc;*.otc||";
#else
inline constexpr bool kWebFontFilesOffered = true;
inline constexpr std::u16string_view kFontFileFilter =
    u"모든 파일 (*.*)|*.*|"
    u"모든 글꼴 (*.eot;*.ttf;*.otf;*.ttc;*.otc;*.woff;*.woff2)|*.eot;*.ttf;*.otf;*.ttc;*.otc;*.woff;*.woff2|"
    u"웹폰트 (*.eot;*.woff;*.woff2)|*.eot;*.woff;*.woff2|"
    u"트루타입 (*.ttf)|*.ttf|"
    u"오픈타입 (*.otf)|*.otf|"
    u"글꼴 모음 (*.ttc;*.otc)|*.ttc;*.otc||";
#endif

}  // namespace rf
