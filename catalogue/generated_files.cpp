/*
 * Recognises generated pictures by name and deletes entries by name, leaving in the caller's list
 * those that could not be deleted.
 */
#include "catalogue/generated_files.h"

#include <system_error>

#include "catalogue/catalogue_file.h"
#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

bool IsGeneratedEntry(const fs::path& name, fs::file_type type) {
  // The names are matched as the system's "_QV!*" pattern matches them: without regard to case.
  const std::u16string text = PathToUtf16(name);
  // A link with such a name passes, since only the folder type is excluded.
  return type != fs::file_type::directory && text.size() >= kGeneratedPrefix.size() &&
         EqualsIgnoringAsciiCase(std::u16string_view(text).substr(0, kGeneratedPrefix.size()), kGeneratedPrefix);
}

std::error_code RemoveEntries(const Folder& folder, std::vector<fs::path>& names, const FileCalls& calls) {
  std::error_code first;
  // The predicate itself deletes. With names A, B, C and B locked, `names` ends as just B, and B's
  // error is returned.
  std::erase_if(names, [&](const fs::path& name) {
    const FileResult removed = RemoveEntry(FolderEntry(folder, name), calls);
    if (removed || removed.error == std::errc::no_such_file_or_directory) return true;
    if (!first) first = removed.error;
    return false;
  });
  return first;
}

}  // namespace rf
