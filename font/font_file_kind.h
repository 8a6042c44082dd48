#pragma once
// Which font files "글꼴파일 불러오기" offers, and how it reads each, by the file's extension: one
// table, from which the file dialog's filter, the command line's help and its messages are made.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace rf {

enum class FontFileKind {
  TrueType,  // .ttf: added to the drawing layer's private font table
  OpenType,  // .otf, collections (.ttc, .otc), web fonts (.woff, .woff2): added as .ttf is
  Embedded,  // .eot and every other extension: through the embedded-font module
};

// How the file dialog's filter groups the formats.
enum class FontFileGroup { WebFont, TrueType, OpenType, Collection };

struct FontFileFormat {
  std::u16string_view extension;  // without the dot, in lower case
  FontFileKind kind;
  FontFileGroup group;
  bool offered;  // by the file dialog and the command line's help on this system
};

// Web fonts (WOFF, WOFF2) are read where FreeType draws. The system's GDI on Windows reads
// neither, so there they are not offered.
#if defined(_WIN32)
inline constexpr bool kWebFontFilesOffered = false;
#else
inline constexpr bool kWebFontFilesOffered = true;
#endif

// In the order in which the filter lists them.
inline constexpr std::array kFontFileFormats = {
    FontFileFormat{u"eot", FontFileKind::Embedded, FontFileGroup::WebFont, true},
    FontFileFormat{u"ttf", FontFileKind::TrueType, FontFileGroup::TrueType, true},
    FontFileFormat{u"otf", FontFileKind::OpenType, FontFileGroup::OpenType, true},
    FontFileFormat{u"ttc", FontFileKind::OpenType, FontFileGroup::Collection, true},
    FontFileFormat{u"otc", FontFileKind::OpenType, FontFileGroup::Collection, true},
    FontFileFormat{u"woff", FontFileKind::OpenType, FontFileGroup::WebFont, kWebFontFilesOffered},
    FontFileFormat{u"woff2", FontFileKind::OpenType, FontFileGroup::WebFont, kWebFontFilesOffered},
};

// The kind of a font file, by its extension in any case.
FontFileKind FontFileKindOf(const std::filesystem::path& file);

// The file dialog's filter: every file, every offered font, then each group of them.
std::u16string FontFileFilter();

// The offered files that have faces to choose, as a list for a sentence: ".ttf, .otf, .ttc or
// .otc" (joined by `last` before the last one).
std::string FaceFileExtensions(std::string_view last = " or ");

// The same, with the collections together as "a collection (.ttc, .otc)" (`collection` naming
// them in the reader's language), joined by commas.
std::string FaceFileFormatsDescribed(std::string_view collection = "a collection");

}  // namespace rf
