#include "platform/entry_status.h"

#include "platform/std_entry_listing.h"

namespace rf {

namespace fs = std::filesystem;

fs::file_status EntryStatus(const fs::path& path, std::error_code& ec) { return fs::symlink_status(path, ec); }

fs::file_status TargetStatus(const fs::path& path, std::error_code& ec) { return fs::status(path, ec); }

std::uintmax_t EntrySize(const fs::path& path, std::error_code& ec) { return fs::file_size(path, ec); }

fs::file_time_type EntryWriteTime(const fs::path& path, std::error_code& ec) { return fs::last_write_time(path, ec); }

bool CreateFolder(const fs::path& folder, std::error_code& ec) { return fs::create_directory(folder, ec); }

std::vector<FolderItem> ListFolder(const fs::path& folder, std::error_code& ec) { return detail::StdListFolder(folder, ec); }

std::vector<fs::path> ListFolderPaths(const fs::path& folder, std::error_code& ec) {
  return detail::StdListFolderPaths(folder, ec);
}

}  // namespace rf
