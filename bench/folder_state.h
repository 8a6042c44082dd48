#pragma once
// What a folder holds, file by file, and the file work that turns one such state into another:
// the floor's archive of an operation, worked out from a run of the operation itself.
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace bench {

struct FolderState {
  std::map<std::string, std::string> files;  // by path relative to the folder ('/' between names): the bytes
  std::set<std::string> folders;
};

FolderState ReadFolderState(const std::filesystem::path& folder);

// The archive (file_archive.h) that turns `before` into `after`: the folders made, the files
// written (new, or with other bytes) and the files removed.
std::string WorkBetween(const FolderState& before, const FolderState& after);

// How many files the archive writes.
std::size_t FilesWritten(const std::string& archive);

}  // namespace bench
