#pragma once
// A folder's entries as std::filesystem lists them, for the systems (and paths) where it can.
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/entry_status.h"

namespace rf::detail {

inline std::vector<FolderItem> StdListFolder(const std::filesystem::path& folder, std::error_code& ec) {
  std::vector<FolderItem> items;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    items.push_back({it->path(), it->symlink_status(typeError).type()});
  }
  return items;
}

inline std::vector<std::filesystem::path> StdListFolderPaths(const std::filesystem::path& folder, std::error_code& ec) {
  std::vector<std::filesystem::path> paths;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) paths.push_back(it->path());
  return paths;
}

}  // namespace rf::detail
