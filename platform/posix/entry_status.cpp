#include "platform/entry_status.h"

namespace rf {

namespace fs = std::filesystem;

fs::file_status EntryStatus(const fs::path& path, std::error_code& ec) { return fs::symlink_status(path, ec); }

fs::file_status TargetStatus(const fs::path& path, std::error_code& ec) { return fs::status(path, ec); }

std::uintmax_t EntrySize(const fs::path& path, std::error_code& ec) { return fs::file_size(path, ec); }

fs::file_time_type EntryWriteTime(const fs::path& path, std::error_code& ec) { return fs::last_write_time(path, ec); }

bool CreateFolder(const fs::path& folder, std::error_code& ec) { return fs::create_directory(folder, ec); }

std::vector<FolderItem> ListFolder(const fs::path& folder, std::error_code& ec) {
  std::vector<FolderItem> items;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    items.push_back({it->path(), it->symlink_status(typeError).type()});
  }
  return items;
}

std::vector<fs::path> ListFolderPaths(const fs::path& folder, std::error_code& ec) {
  std::vector<fs::path> paths;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) paths.push_back(it->path());
  return paths;
}

}  // namespace rf
