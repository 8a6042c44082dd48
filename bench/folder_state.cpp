#include "bench/folder_state.h"

#include <fstream>
#include <iterator>

#include "bench/file_archive.h"

namespace bench {

namespace fs = std::filesystem;

FolderState ReadFolderState(const fs::path& folder) {
  FolderState state;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).generic_string();
    if (entry.is_directory()) {
      state.folders.insert(name);
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      state.files[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  return state;
}

std::string WorkBetween(const FolderState& before, const FolderState& after) {
  // A file that went from one folder to another is written anew and removed: the program keeps
  // every original until the catalogue that no longer names it is on the disk, so what it puts
  // elsewhere is a copy.
  std::string archive;
  for (const std::string& folder : after.folders) {
    if (!before.folders.contains(folder)) AppendRecord(archive, Work::kFolder, folder);
  }
  for (const auto& [name, bytes] : after.files) {
    if (const auto old = before.files.find(name); old == before.files.end() || old->second != bytes) {
      AppendRecord(archive, Work::kWrite, name, bytes);
    }
  }
  for (const auto& [name, bytes] : before.files) {
    if (!after.files.contains(name)) AppendRecord(archive, Work::kRemove, name);
  }
  return archive;
}

std::size_t FilesWritten(const std::string& archive) { return RecordsOf(ReadRecords(archive), Work::kWrite).size(); }

}  // namespace bench
