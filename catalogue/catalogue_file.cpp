#include "catalogue/catalogue_file.h"

#include "catalogue/catalogue_reader.h"
#include "platform/file_names.h"
#include "platform/text.h"

namespace rf {

std::optional<CatalogueItem> ParseItemLine(std::u16string_view line) {
  const std::vector<CatalogueEntry> entries = ParseCatalogueText(line);
  if (entries.empty()) return std::nullopt;
  // Only the first element counts: a verbatim one there gives nothing, even when a plain item
  // follows it.
  if (const auto* item = std::get_if<CatalogueItem>(&entries.front())) return *item;
  return std::nullopt;
}

bool IsGeneratedItem(const CatalogueItem& item) { return item.file.starts_with(kGeneratedPrefix); }

std::u16string ItemName(char16_t c) {
  for (const ItemNameEscape& escape : kItemNameEscapes) {
    if (escape.character == c) return std::u16string(escape.entity);
  }
  return std::u16string(1, c);
}

// Nothing is escaped: a double quote inside `name` would end the attribute early, and the line
// would not read back as the same item.
std::u16string FormatItemLine(std::u16string_view name, std::u16string_view reference, std::u16string_view file) {
  std::u16string line = u"\t\t<item name=\"";
  line += name;
  line += u"\" reference=\"";
  line += reference;
  line += u"\">";
  line += file;
  line += u"</item>\r\n";
  return line;
}

std::filesystem::path CataloguePath(const std::filesystem::path& emoticonFolder) {
  return EntryPathIgnoringCase(emoticonFolder, kCatalogueFileName);
}

std::filesystem::path CataloguePath(const FolderNames& names) { return names.PathOf(kCatalogueFileName); }

void CatalogueBytes::Append(std::u16string_view line) { AppendUtf16Le(bytes_, line); }

CatalogueWriteResult WriteCatalogueFile(FolderNames& names, std::string_view bytes, const FileCalls& calls, PreparedCopy* backup,
                                        PreparedReplacement* replacement, const std::function<std::error_code()>& syncWritten) {
  const std::filesystem::path catalogue = CataloguePath(names);
  std::optional<PreparedReplacement> own;
  if (replacement == nullptr) replacement = &own.emplace(catalogue, calls, Durability::kBatched);
  CatalogueWriteResult result;
  // The new catalogue is whole on the disk before a backup turns over, so that a rewrite that
  // cannot be written costs no generation of the backups.
  if (const Result written = replacement->Write(bytes); !written) {
    result.error = written.error;
    return result;
  }
  CatalogueBackupTurn backupTurn(names, calls, backup);
  if (const std::error_code error = syncWritten()) {
    result.error = error;
    return result;
  }
  result.backupFailure = backupTurn.Complete();
  result.error = replacement->PutInPlace().error;
  if (result) names.Made(catalogue);
  return result;
}

CatalogueWriteResult WriteCatalogueFile(const std::filesystem::path& emoticonFolder, std::string_view bytes,
                                        const FileCalls& calls, PreparedCopy* backup, PreparedReplacement* replacement) {
  FolderNames names = FolderNames::Listed(emoticonFolder);
  const Folder folder(emoticonFolder);
  return WriteCatalogueFile(names, bytes, calls, backup, replacement, [&] { return calls.syncFolder(folder); });
}

}  // namespace rf
