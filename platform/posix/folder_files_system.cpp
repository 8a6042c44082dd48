// The folder-file helpers on POSIX calls.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/file_problem.h"
#include "platform/folder_files.h"
#include "platform/folder_files_system.h"
#include "platform/posix/file_owner.h"

namespace rf {

namespace fs = std::filesystem;

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

int Descriptor(NativeFile file) { return static_cast<int>(file); }

// Where a call finds an entry: by its name in its folder's descriptor, else by its whole path.
class Located {
 public:
  explicit Located(const FolderEntry& entry) {
    if (entry.folder() != nullptr && entry.folder()->native() >= 0) {
      folder_ = Descriptor(entry.folder()->native());
      name_ = entry.name().c_str();
    } else {
      path_ = entry.Path();
      name_ = path_.c_str();
    }
  }
  int folder() const { return folder_; }
  const char* name() const { return name_; }

 private:
  int folder_ = AT_FDCWD;
  fs::path path_;
  const char* name_ = nullptr;
};

}  // namespace

Folder::Folder(fs::path path, FolderLink link) : path_(std::move(path)) {
  native_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (link == FolderLink::kRefuse ? O_NOFOLLOW : 0));
  if (native_ < 0 && link == FolderLink::kRefuse) error_ = errno == ELOOP ? make_error_code(FileProblem::kLink) : LastError();
}

Folder::~Folder() {
  if (native_ >= 0) ::close(Descriptor(native_));
}

namespace detail {

// syncfs puts a whole file system's files on the disk in one call.
const bool kBatchedFilesSyncEach = false;

ReadOnlyFile::ReadOnlyFile(const fs::path& path, bool followLink) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW));
  file_ = fd;
  if (fd < 0) {
    if (errno == ELOOP && !followLink) {
      error_ = FileProblem::kLink;
    } else if (errno == EACCES) {
      error_ = FileProblem::kNotReadable;
    } else {
      error_ = LastError();
    }
    return;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    file_ = -1;
    error_ = std::make_error_code(std::errc::no_such_file_or_directory);
    return;
  }
  permissions_ = FileMode{info.st_mode & 0777, info.st_uid, info.st_gid};
}

ReadOnlyFile::~ReadOnlyFile() {
  if (file_ >= 0) ::close(Descriptor(file_));
}

std::error_code ReadOnlyFile::Read(void* buffer, std::size_t size, std::size_t& got) const {
  for (;;) {
    const ssize_t rc = ::read(Descriptor(file_), buffer, size);
    if (rc < 0 && errno == EINTR) continue;
    if (rc < 0) return LastError();
    got = static_cast<std::size_t>(rc);
    return {};
  }
}

InPlaceFile::InPlaceFile(const fs::path& path) : file_(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW)) {
  if (file_ < 0) {
    error_ = errno == ELOOP ? make_error_code(FileProblem::kLink) : LastError();
    return;
  }
  struct stat info {};
  if (fstat(Descriptor(file_), &info) != 0 || !S_ISREG(info.st_mode)) {
    error_ = FileProblem::kNotAFile;
    ::close(Descriptor(file_));
    file_ = -1;
  }
}

InPlaceFile::~InPlaceFile() {
  if (file_ >= 0) ::close(Descriptor(file_));
}

std::error_code InPlaceFile::ReadAll(std::string& bytes) const {
  bytes.clear();
  char buffer[64 * 1024];
  for (off_t at = 0;;) {
    const ssize_t rc = ::pread(Descriptor(file_), buffer, sizeof buffer, at);
    if (rc < 0 && errno == EINTR) continue;
    if (rc < 0) return LastError();
    if (rc == 0) return {};
    bytes.append(buffer, static_cast<std::size_t>(rc));
    at += rc;
  }
}

std::error_code InPlaceFile::WriteAll(std::string_view bytes) const {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t rc = ::pwrite(Descriptor(file_), bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (rc < 0 && errno == EINTR) continue;
    if (rc < 0) return LastError();
    if (rc == 0) return std::make_error_code(std::errc::no_space_on_device);
    done += static_cast<std::size_t>(rc);
  }
  if (::ftruncate(Descriptor(file_), static_cast<off_t>(bytes.size())) != 0) return LastError();
  return ::fsync(Descriptor(file_)) == 0 ? std::error_code() : LastError();
}

Permissions PermissionsOf(const fs::path& model) {
  struct stat old {};
  if (lstat(model.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return std::nullopt;
  return FileMode{old.st_mode & 0777, old.st_uid, old.st_gid};
}

void GivePermissions(NativeFile file, Permissions permissions) {
  if (!permissions) return;
  // The owner first: giving a file away may clear its permission bits.
  GiveOwner(Descriptor(file), permissions->owner, permissions->group);
  fchmod(Descriptor(file), permissions->bits);
}

}  // namespace detail

const FileCalls& FileCalls::System() {
  static const FileCalls calls{
      [](const FolderEntry& entry, NativeFile& file) -> std::error_code {
        // O_EXCL fails on any existing entry, and with O_CREAT a link is never followed.
        const Located at(entry);
        const int fd = ::openat(at.folder(), at.name(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return LastError();
        const fs::path parent = at.folder() == AT_FDCWD ? entry.Path().parent_path() : fs::path();
        GiveFolderOwner(fd, at.folder(), parent.empty() ? "." : parent.c_str());
        file = fd;
        return {};
      },
      [](NativeFile file, const void* data, std::size_t size, std::size_t& written) -> std::error_code {
        for (;;) {
          const ssize_t rc = ::write(Descriptor(file), data, size);
          if (rc < 0 && errno == EINTR) continue;
          if (rc < 0) return LastError();
          written = static_cast<std::size_t>(rc);
          return {};
        }
      },
      [](NativeFile file) { return ::fsync(Descriptor(file)) == 0 ? std::error_code() : LastError(); },
      [](NativeFile file) { return ::close(Descriptor(file)) == 0 ? std::error_code() : LastError(); },
      [](const fs::path& from, const fs::path& to) {
        return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
      },
      [](const FolderEntry& entry) {
        const Located at(entry);
        return ::unlinkat(at.folder(), at.name(), 0) == 0 ? std::error_code() : LastError();
      },
      [](const fs::path& from, const fs::path& to) -> std::error_code {
        if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
        if (errno != EINVAL && errno != ENOSYS) return LastError();
        // A file system without that kind of rename: a new link fails just as surely on a taken name.
        if (::link(from.c_str(), to.c_str()) != 0) return LastError();
        if (::unlink(from.c_str()) != 0) return LastError();
        return {};
      },
      [](const Folder& folder) -> std::error_code {
        // One call for the whole file system: its files' data and every folder's entries.
        const int own = folder.native() >= 0 ? -1 : ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int fd = folder.native() >= 0 ? Descriptor(folder.native()) : own;
        if (fd < 0) return LastError();
        const std::error_code error = ::syncfs(fd) == 0 ? std::error_code() : LastError();
        if (own >= 0) ::close(own);
        return error;
      },
      [](const Folder& folder) -> std::error_code {
        // The folder's own sync: its entries, without the rest of the file system's data.
        const int own = folder.native() >= 0 ? -1 : ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int fd = folder.native() >= 0 ? Descriptor(folder.native()) : own;
        if (fd < 0) return LastError();
        const std::error_code error = ::fsync(fd) == 0 ? std::error_code() : LastError();
        if (own >= 0) ::close(own);
        return error;
      },
  };
  return calls;
}

bool OnOneFileSystem(const Folder& a, const Folder& b) {
  struct stat first {};
  struct stat second {};
  return a.native() >= 0 && b.native() >= 0 && fstat(Descriptor(a.native()), &first) == 0 &&
         fstat(Descriptor(b.native()), &second) == 0 && first.st_dev == second.st_dev;
}

std::error_code CheckReplaceableFile(const fs::path& file) {
  struct stat info {};
  if (lstat(file.c_str(), &info) != 0) return errno == ENOENT ? std::error_code() : LastError();
  if (S_ISLNK(info.st_mode)) return FileProblem::kLink;
  if (S_ISDIR(info.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (!S_ISREG(info.st_mode)) return FileProblem::kNotAFile;
  // As the effective user, the one whose rights the later calls have.
  if (faccessat(AT_FDCWD, file.c_str(), R_OK, AT_EACCESS) != 0) {
    return errno == EACCES ? make_error_code(FileProblem::kNotReadable) : LastError();
  }
  // A file that nobody may write is read-only also to the administrator, who could write it.
  if ((info.st_mode & 0222) == 0) return FileProblem::kReadOnly;
  if (faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) {
    if (errno != EACCES && errno != EPERM) return LastError();
    // Writable to its owner, who is someone else: the file of an administrator's run, which the
    // messenger, running as this user, could not write either.
    if ((info.st_mode & S_IWUSR) != 0 && info.st_uid != geteuid()) return FileProblem::kOtherOwner;
    return FileProblem::kReadOnly;
  }
  return {};
}

std::error_code CheckSpareFileHandles(int count) {
#ifdef O_PATH
  constexpr int kFlags = O_PATH | O_CLOEXEC;
#else
  constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif
  std::vector<int> taken;
  std::error_code error;
  for (int i = 0; i < count && !error; ++i) {
    const int fd = ::open("/", kFlags);
    if (fd < 0) {
      error = LastError();
    } else {
      taken.push_back(fd);
    }
  }
  for (const int fd : taken) ::close(fd);
  return error;
}

bool EnsureRealFolder(const fs::path& folder) {
  if (::mkdir(folder.c_str(), 0755) == 0) {
    if (MayGiveFilesAway()) {
      const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (fd >= 0) {
        GiveFolderOwner(fd, AT_FDCWD, folder.parent_path().empty() ? "." : folder.parent_path().c_str());
        ::close(fd);
      }
    }
    return true;
  }
  struct stat info {};
  return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace rf
