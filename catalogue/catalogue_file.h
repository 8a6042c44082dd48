#pragma once
// The messenger's catalogue file "emoticons_u.sm": its fixed texts, how an item line is read,
// and how the whole file is written.
#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "catalogue/catalogue_backups.h"
#include "platform/file_names.h"
#include "platform/folder_files.h"

namespace rf {

inline constexpr std::u16string_view kCatalogueFileName = u"emoticons_u.sm";
inline constexpr std::u16string_view kCatalogueHeader =
    u"<images>\r\n\t<version>0000021</version>\r\n\t<tab name=\"my emoticon\">\r\n";
inline constexpr std::u16string_view kCatalogueFooter = u"\t</tab>\r\n</images>\r\n";
// The file names of generated pictures begin with this, compared case-sensitively.
inline constexpr std::u16string_view kGeneratedPrefix = u"_QV!";
// Catalogue lines are read whole; a line longer than this is skipped.
inline constexpr std::size_t kCatalogueMaxLineUnits = 1 << 20;
// Foreign item names carry this in front, so that only generated items have bare names.
inline constexpr char16_t kForeignNamePrefix = u'/';

struct CatalogueItem {
  std::u16string name;
  std::u16string reference;
  std::u16string file;
  bool operator==(const CatalogueItem&) const = default;
};

// The first item element on a line, as the catalogue reader (catalogue_reader.h) reads it;
// nothing when the line holds none or the first is one to carry verbatim (a field too long:
// name 12, reference 6, file text 24 characters, a name that begins with the prefix may have 12
// characters after it, as the prefix rule makes it; or another form).
std::optional<CatalogueItem> ParseItemLine(std::u16string_view line);

bool IsGeneratedItem(const CatalogueItem& item);

// The five XML-special characters, which an item name holds as entities.
struct ItemNameEscape {
  char16_t character;
  std::u16string_view entity;
};
inline constexpr std::array kItemNameEscapes = {
    ItemNameEscape{u'"', u"&quot;"}, ItemNameEscape{u'&', u"&amp;"}, ItemNameEscape{u'\'', u"&apos;"},
    ItemNameEscape{u'<', u"&lt;"},   ItemNameEscape{u'>', u"&gt;"},
};

// The character as a catalogue item name: itself, or its entity.
std::u16string ItemName(char16_t c);
// The longest name that ItemName makes.
inline constexpr std::size_t kLongestItemName = [] {
  std::size_t longest = 1;
  for (const ItemNameEscape& escape : kItemNameEscapes) longest = std::max(longest, escape.entity.size());
  return longest;
}();

// "\t\t<item name=\"NAME\" reference=\"REF\">FILE</item>\r\n", fields as given.
std::u16string FormatItemLine(std::u16string_view name, std::u16string_view reference, std::u16string_view file);

// The catalogue of `emoticonFolder`, found as Windows finds it, without regard to case: a file
// named "Emoticons_U.sm" is the catalogue, rewritten under that name. "emoticons_u.sm" when
// there is none yet.
std::filesystem::path CataloguePath(const std::filesystem::path& emoticonFolder);
// The same among the folder's names as an operation that holds it knows them.
std::filesystem::path CataloguePath(const FolderNames& names);

// How a rewrite of the catalogue went: the new one is in place unless `error` says why not. A
// backup of the old one that could not be made does not stop the rewrite; `backupFailure` says
// which file and why, for the user to be told.
struct CatalogueWriteResult : Result {
  std::optional<BackupFailure> backupFailure;
};

// The catalogue file's bytes, built up line by line: the byte-order mark, then each line as
// UTF-16LE.
class CatalogueBytes {
 public:
  CatalogueBytes() { Clear(); }
  void Clear() { bytes_.assign("\xFF\xFE"); }
  void Append(std::u16string_view line);
  // Room for `lineUnits` more units of lines.
  void Reserve(std::size_t lineUnits) { bytes_.reserve(bytes_.size() + 2 * lineUnits); }
  std::string_view bytes() const { return bytes_; }
  // The bytes, taken out whole.
  std::string Take() && { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Writes the catalogue file's `bytes` beside the catalogue, keeps the present catalogue as the
// newest backup (CatalogueBackupTurn), and puts the new one in place only once the whole new file
// is on disk. On failure the old catalogue is intact, and no backup has turned over. The step of
// a CatalogueRewrite that writes; nothing else writes the catalogue. `backup`, when given, is the
// copy of the present catalogue made ahead for the backup: it is put in place as long as the
// catalogue has not changed since, and made again when it has. `replacement`, when given, is the
// new catalogue's file made ready ahead (PreparedReplacement of the catalogue's path). Those and
// what is made here are batched: `syncWritten` puts them on the disk (with whatever else must be
// there before the new catalogue names it) once they are all written, before any is put in place;
// a failure there stops the rewrite. The folder's names are kept up to date with what the rewrite
// made and removed there.
CatalogueWriteResult WriteCatalogueFile(FolderNames& names, std::string_view bytes, const FileCalls& calls, PreparedCopy* backup,
                                        PreparedReplacement* replacement, const std::function<std::error_code()>& syncWritten);
// The same in a folder whose names are looked up now, which is synced itself.
CatalogueWriteResult WriteCatalogueFile(const std::filesystem::path& emoticonFolder, std::string_view bytes,
                                        const FileCalls& calls = FileCalls::System(), PreparedCopy* backup = nullptr,
                                        PreparedReplacement* replacement = nullptr);

}  // namespace rf
