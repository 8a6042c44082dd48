#include "bench/folder_state.h"

#include <fstream>
#include <iterator>
#include <vector>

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
  std::string archive;
  for (const std::string& folder : after.folders) {
    if (!before.folders.contains(folder)) AppendRecord(archive, Work::kFolder, folder);
  }
  // A new file in another folder with the bytes of one that is gone was moved there.
  std::multimap<std::string, std::string> gone;  // bytes, name
  for (const auto& [name, bytes] : before.files) {
    if (!after.files.contains(name)) gone.emplace(bytes, name);
  }
  std::vector<std::pair<std::string, std::string>> moves;
  for (const auto& [name, bytes] : after.files) {
    if (const auto old = before.files.find(name); old != before.files.end() && old->second == bytes) continue;
    const auto from = gone.find(bytes);
    if (!before.files.contains(name) && from != gone.end() &&
        fs::path(from->second).parent_path() != fs::path(name).parent_path()) {
      moves.emplace_back(from->second, name);
      gone.erase(from);
      continue;
    }
    AppendRecord(archive, Work::kWrite, name, bytes);
  }
  for (const auto& [from, to] : moves) AppendRecord(archive, Work::kMove, from, to);
  for (const auto& [bytes, name] : gone) AppendRecord(archive, Work::kRemove, name);
  return archive;
}

std::size_t FilesWritten(const std::string& archive) { return RecordsOf(ReadRecords(archive), Work::kWrite).size(); }

}  // namespace bench
