#include "platform/entry_status.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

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

namespace {

fs::file_type TypeOfMode(mode_t mode) {
  if (S_ISREG(mode)) return fs::file_type::regular;
  if (S_ISDIR(mode)) return fs::file_type::directory;
  if (S_ISLNK(mode)) return fs::file_type::symlink;
  if (S_ISFIFO(mode)) return fs::file_type::fifo;
  if (S_ISSOCK(mode)) return fs::file_type::socket;
  if (S_ISCHR(mode)) return fs::file_type::character;
  if (S_ISBLK(mode)) return fs::file_type::block;
  return fs::file_type::unknown;
}

// The type the listing tells; asked of the entry itself where it does not.
fs::file_type TypeOfEntry(DIR* dir, const dirent& entry) {
  switch (entry.d_type) {
    case DT_REG:
      return fs::file_type::regular;
    case DT_DIR:
      return fs::file_type::directory;
    case DT_LNK:
      return fs::file_type::symlink;
    case DT_FIFO:
      return fs::file_type::fifo;
    case DT_SOCK:
      return fs::file_type::socket;
    case DT_CHR:
      return fs::file_type::character;
    case DT_BLK:
      return fs::file_type::block;
    default: {
      struct stat info {};
      if (fstatat(dirfd(dir), entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) return fs::file_type::unknown;
      return TypeOfMode(info.st_mode);
    }
  }
}

}  // namespace

std::vector<FolderEntryName> ListFolderNames(const fs::path& folder, std::error_code& ec) {
  std::vector<FolderEntryName> entries;
  ec.clear();
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) {
    ec = {errno, std::generic_category()};
    return entries;
  }
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir.get());
    if (entry == nullptr) {
      if (errno != 0) ec = {errno, std::generic_category()};
      return entries;
    }
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    entries.push_back({fs::path(entry->d_name), TypeOfEntry(dir.get(), *entry)});
  }
}

}  // namespace rf
