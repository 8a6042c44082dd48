#pragma once
// The messenger's catalogue file "emoticons_u.sm": its fixed texts, how an item line is read,
// and how the whole file is written.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/file_replace.h"

namespace rf {

inline constexpr std::u16string_view kCatalogueFileName = u"emoticons_u.sm";
inline constexpr std::u16string_view kCatalogueHeader =
    u"<images>\r\n\t<version>0000021</version>\r\n\t<tab name=\"my emoticon\">\r\n";
inline constexpr std::u16string_view kCatalogueFooter = u"\t</tab>\r\n</images>\r\n";
// The file names of generated pictures begin with this, compared case-sensitively.
inline constexpr std::u16string_view kGeneratedPrefix = u"_QV!";
// Lines of the catalogue are read with this capacity, terminator included.
inline constexpr std::size_t kCatalogueLineCapacity = 128;

struct CatalogueItem {
  std::u16string name;
  std::u16string reference;
  std::u16string file;
};

// The first item on a line; nothing when the line holds none or a field is too long
// (name 12, reference 6, file text 24 characters).
std::optional<CatalogueItem> ParseItemLine(std::u16string_view line);

bool IsGeneratedItem(const CatalogueItem& item);

// "\t\t<item name=\"NAME\" reference=\"REF\">FILE</item>\r\n", fields as given.
std::u16string FormatItemLine(std::u16string_view name, std::u16string_view reference, std::u16string_view file);

std::filesystem::path CataloguePath(const std::filesystem::path& emoticonFolder);

// Writes the byte-order mark and every line (null lines write nothing) as UTF-16LE, replacing
// the catalogue only once the whole new file is on disk. False, with the old catalogue intact,
// when it cannot be written.
bool WriteCatalogue(const std::filesystem::path& emoticonFolder, const std::vector<const char16_t*>& lines,
                    const FileReplaceCalls& calls = FileReplaceCalls::System());

// What the user is told when the catalogue could not be rewritten.
inline constexpr std::u16string_view kCatalogueWriteFailed =
    u"이모티콘 목록 파일(emoticons_u.sm)을 저장할 수 없습니다.\n기존 목록은 바뀌지 않았습니다.";

}  // namespace rf
