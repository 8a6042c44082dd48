#include "catalogue/catalogue_file.h"

#include "catalogue/catalogue_reader.h"
#include "platform/text.h"

namespace rf {

std::optional<CatalogueItem> ParseItemLine(std::u16string_view line) {
  const std::vector<CatalogueEntry> entries = ParseCatalogueText(line);
  if (entries.empty()) return std::nullopt;
  if (const auto* item = std::get_if<CatalogueItem>(&entries.front())) return *item;
  return std::nullopt;
}

bool IsGeneratedItem(const CatalogueItem& item) { return item.file.starts_with(kGeneratedPrefix); }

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
  return emoticonFolder / "emoticons_u.sm";
}

std::filesystem::path CatalogueBackupPath(const std::filesystem::path& emoticonFolder) {
  return emoticonFolder / "emoticons_u.sm.bak";
}

void CatalogueBytes::Append(std::u16string_view line) { AppendUtf16Le(bytes_, line); }

FileResult WriteCatalogue(const std::filesystem::path& emoticonFolder, const std::vector<const char16_t*>& lines,
                          const FileCalls& calls) {
  CatalogueBytes bytes;
  for (const char16_t* line : lines) {
    if (line != nullptr) bytes.Append(line);
  }
  return WriteCatalogueFile(emoticonFolder, bytes.bytes(), calls);
}

FileResult WriteCatalogueFile(const std::filesystem::path& emoticonFolder, std::string_view bytes, const FileCalls& calls,
                              PreparedCopy* backup, PreparedReplacement* replacement) {
  const std::filesystem::path catalogue = CataloguePath(emoticonFolder);
  // One generation back: the user can always return to the catalogue before this rewrite.
  const FileResult backedUp = backup != nullptr && backup->SourceUnchanged()
                                  ? backup->PutInPlace()
                                  : ReplaceFileWithCopy(CatalogueBackupPath(emoticonFolder), catalogue, calls);
  if (!backedUp && backedUp.error != std::errc::no_such_file_or_directory) return backedUp;
  if (replacement != nullptr) {
    if (const FileResult written = replacement->Write(bytes); !written) return written;
    return replacement->PutInPlace();
  }
  return ReplaceWholeFile(catalogue, bytes, calls);
}

}  // namespace rf
