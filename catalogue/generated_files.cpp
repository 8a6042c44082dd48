#include "catalogue/generated_files.h"

#include <system_error>

#include "catalogue/catalogue_file.h"
#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

bool IsGeneratedEntry(const fs::path& name, fs::file_type type) {
  // The names are matched as the system's "_QV!*" pattern matches them: without regard to case.
  const std::u16string text = PathToUtf16(name);
  return type != fs::file_type::directory && text.size() >= kGeneratedPrefix.size() &&
         EqualsIgnoringAsciiCase(std::u16string_view(text).substr(0, kGeneratedPrefix.size()), kGeneratedPrefix);
}

std::vector<fs::path> ListGeneratedFiles(const fs::path& emoticonFolder) {
  std::vector<fs::path> generated;
  std::error_code ec;
  for (fs::directory_iterator it(emoticonFolder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (IsGeneratedEntry(it->path().filename(), it->symlink_status(typeError).type())) generated.push_back(it->path());
  }
  return generated;
}

void RemoveEntries(const std::vector<fs::path>& entries, const FileCalls& calls) {
  for (const auto& entry : entries) RemoveEntry(entry, calls);
}

void RemoveEntries(const Folder& folder, const std::vector<fs::path>& names, const FileCalls& calls) {
  for (const auto& name : names) RemoveEntry(FolderEntry(folder, name), calls);
}

void DeleteGeneratedFiles(const fs::path& emoticonFolder, const FileCalls& calls) {
  RemoveEntries(ListGeneratedFiles(emoticonFolder), calls);
}

}  // namespace rf
