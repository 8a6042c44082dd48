#include "catalogue/catalogue_file.h"

#include "platform/file_names.h"
#include "platform/text.h"

namespace rf {

namespace {

constexpr std::size_t kMaxName = 12;
constexpr std::size_t kMaxReference = 6;
constexpr std::size_t kMaxFile = 24;

}  // namespace

std::optional<CatalogueItem> ParseItemLine(std::u16string_view line) {
  constexpr std::u16string_view kItemStart = u"<item name=\"";
  constexpr std::u16string_view kReference = u"reference=\"";

  const auto start = line.find(kItemStart);
  if (start == std::u16string_view::npos) return std::nullopt;
  const auto nameBegin = start + kItemStart.size();
  const auto nameEnd = line.find(u'"', nameBegin);
  if (nameEnd == std::u16string_view::npos) return std::nullopt;
  const bool prefixed = nameEnd > nameBegin && line[nameBegin] == kForeignNamePrefix;
  if (nameEnd - nameBegin > kMaxName + (prefixed ? 1 : 0)) return std::nullopt;

  const auto reference = line.find(kReference, nameEnd + 1);
  if (reference == std::u16string_view::npos) return std::nullopt;
  const auto referenceBegin = reference + kReference.size();
  const auto referenceEnd = line.find(u'"', referenceBegin);
  if (referenceEnd == std::u16string_view::npos || referenceEnd - referenceBegin > kMaxReference) return std::nullopt;

  // The character after the reference's closing quote (normally ">") is skipped unseen.
  const auto fileBegin = referenceEnd + 2;
  if (fileBegin > line.size()) return std::nullopt;
  const auto fileEnd = line.find(u'<', fileBegin);
  if (fileEnd == std::u16string_view::npos || fileEnd - fileBegin > kMaxFile) return std::nullopt;

  return CatalogueItem{std::u16string(line.substr(nameBegin, nameEnd - nameBegin)),
                       std::u16string(line.substr(referenceBegin, referenceEnd - referenceBegin)),
                       std::u16string(line.substr(fileBegin, fileEnd - fileBegin))};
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
  return EntryPathIgnoringCase(emoticonFolder, kCatalogueFileName);
}

void CatalogueBytes::Append(std::u16string_view line) { AppendUtf16Le(bytes_, line); }

CatalogueWriteResult WriteCatalogue(const std::filesystem::path& emoticonFolder, const std::vector<const char16_t*>& lines,
                                    const FileCalls& calls) {
  CatalogueBytes bytes;
  for (const char16_t* line : lines) {
    if (line != nullptr) bytes.Append(line);
  }
  return WriteCatalogueFile(emoticonFolder, bytes.bytes(), calls);
}

CatalogueWriteResult WriteCatalogueFile(const std::filesystem::path& emoticonFolder, std::string_view bytes,
                                        const FileCalls& calls, PreparedCopy* backup, PreparedReplacement* replacement) {
  std::optional<PreparedReplacement> own;
  if (replacement == nullptr) replacement = &own.emplace(CataloguePath(emoticonFolder), calls);
  CatalogueWriteResult result;
  // The new catalogue is whole on the disk before a backup turns over, so that a rewrite that
  // cannot be written costs no generation of the backups.
  if (const FileResult written = replacement->Write(bytes); !written) {
    result.error = written.error;
    return result;
  }
  result.backupFailure = KeepCatalogueBackup(emoticonFolder, calls, backup);
  result.error = replacement->PutInPlace().error;
  return result;
}

}  // namespace rf
