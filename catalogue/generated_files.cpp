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

namespace {

// Keeps the first cause of an entry that stayed; one already gone is no failure.
void NoteFailure(const FileResult& removed, std::error_code& first) {
  if (!removed && removed.error != std::errc::no_such_file_or_directory && !first) first = removed.error;
}

}  // namespace

std::error_code RemoveEntries(const std::vector<fs::path>& entries, const FileCalls& calls) {
  std::error_code first;
  for (const auto& entry : entries) NoteFailure(RemoveEntry(entry, calls), first);
  return first;
}

std::error_code RemoveEntries(const Folder& folder, const std::vector<fs::path>& names, const FileCalls& calls) {
  std::error_code first;
  for (const auto& name : names) NoteFailure(RemoveEntry(FolderEntry(folder, name), calls), first);
  return first;
}

std::error_code DeleteGeneratedFiles(const fs::path& emoticonFolder, const FileCalls& calls) {
  return RemoveEntries(ListGeneratedFiles(emoticonFolder), calls);
}

}  // namespace rf
