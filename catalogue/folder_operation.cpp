#include "catalogue/folder_operation.h"

#include <array>
#include <string_view>
#include <system_error>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "catalogue/generated_files.h"
#include "catalogue/operation_messages.h"
#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

namespace {

const fs::path& MadeFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directory(folder, ec);
  return folder;
}

}  // namespace

FolderOperation::FolderOperation(const CatalogueContext& context)
    : lock_(MadeFolder(context.emoticonFolder), kFolderLockFileName, context.lockTimeout) {
  if (!lock_.held()) {
    context.messages.Show(FolderLockFailedMessage(lock_.error()), MB_ICONERROR | MB_OK);
    return;
  }
  std::error_code ec;
  for (fs::directory_iterator it(context.emoticonFolder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    entries_.push_back({it->path().filename(), it->symlink_status(typeError).type()});
  }
  RemoveInterruptedWrites(context.emoticonFolder, entries_, context.fileCalls);
}

std::vector<fs::path> FolderOperation::GeneratedEntries() const {
  std::vector<fs::path> generated;
  for (const ListedEntry& entry : entries_) {
    if (IsGeneratedEntry(entry.name, entry.type)) generated.push_back(entry.name);
  }
  return generated;
}

void RemoveInterruptedWrites(const fs::path& folder, std::vector<ListedEntry>& entries, const FileCalls& calls) {
  const std::array<std::u16string, 2> prefixes = {TemporaryNamePrefix(CataloguePath(folder).filename()),
                                                  TemporaryNamePrefix(CatalogueBackupPath(folder).filename())};
  std::erase_if(entries, [&](const ListedEntry& entry) {
    if (entry.type == fs::file_type::directory) return false;
    const std::u16string name = PathToUtf16(entry.name);
    bool temporary = false;
    for (const auto& prefix : prefixes) temporary = temporary || std::u16string_view(name).starts_with(prefix);
    return temporary && RemoveEntry(folder / entry.name, calls);
  });
}

}  // namespace rf
