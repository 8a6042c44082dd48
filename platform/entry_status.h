#pragma once
// What the program asks the file system about entries, answered on paths of every length: on
// Windows the C library's queries behind std::filesystem stop at MAX_PATH, so a long path is
// asked of the system itself there. Each answers as the std::filesystem call that it names.
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

namespace rf {

// std::filesystem::symlink_status: the entry itself, a link not followed.
std::filesystem::file_status EntryStatus(const std::filesystem::path& path, std::error_code& ec);
// std::filesystem::status: what the entry names, links followed.
std::filesystem::file_status TargetStatus(const std::filesystem::path& path, std::error_code& ec);
// Whether `path` names a folder, or a link to one; false for an empty path and on any error.
inline bool IsFolder(const std::filesystem::path& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(TargetStatus(path, ec));
}
// std::filesystem::file_size.
std::uintmax_t EntrySize(const std::filesystem::path& path, std::error_code& ec);
// std::filesystem::last_write_time.
std::filesystem::file_time_type EntryWriteTime(const std::filesystem::path& path, std::error_code& ec);
// std::filesystem::create_directory: true when the folder was made.
bool CreateFolder(const std::filesystem::path& folder, std::error_code& ec);

// One entry of a folder: its whole path, and its own type (a link is a link).
struct FolderItem {
  std::filesystem::path path;
  std::filesystem::file_type type = std::filesystem::file_type::unknown;
};

// The entries of `folder` ("." and ".." left out), as std::filesystem::directory_iterator lists
// them; as many as could be read when `ec` tells of a failure.
std::vector<FolderItem> ListFolder(const std::filesystem::path& folder, std::error_code& ec);
// The same without their types, which may cost a query of each entry.
std::vector<std::filesystem::path> ListFolderPaths(const std::filesystem::path& folder, std::error_code& ec);

// One entry of a folder by its name alone, and its own type.
struct FolderEntryName {
  std::filesystem::path name;
  std::filesystem::file_type type = std::filesystem::file_type::unknown;
};
// The entries as ListFolder lists them, by name: for a folder of thousands of entries, without a
// whole path made for each.
std::vector<FolderEntryName> ListFolderNames(const std::filesystem::path& folder, std::error_code& ec);

}  // namespace rf
