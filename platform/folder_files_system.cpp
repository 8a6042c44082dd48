// The folder-file helpers on POSIX calls.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/folder_files.h"
#include "platform/folder_files_system.h"

namespace rf {

namespace fs = std::filesystem;

namespace {

// Call this straight after the failing call, since errno keeps its value only until another call
// changes it.
std::error_code LastError() { return {errno, std::generic_category()}; }

int Descriptor(NativeFile file) { return static_cast<int>(file); }

// Where a call finds an entry: by its name in its folder's descriptor, else by its whole path.
class Located {
 public:
  explicit Located(const FolderEntry& entry) {
    // A folder whose own open failed has a negative descriptor, so its entries fall back to their
    // whole path.
    if (entry.folder() != nullptr && entry.folder()->native() >= 0) {
      folder_ = Descriptor(entry.folder()->native());
      name_ = entry.name().c_str();
    } else {
      path_ = entry.Path();
      // This points into path_, so path_ must stay unchanged for as long as name_ is used.
      name_ = path_.c_str();
    }
  }
  int folder() const { return folder_; }
  const char* name() const { return name_; }

 private:
  // With AT_FDCWD the *at calls resolve a relative path from the working directory, just as plain
  // open and unlink do.
  int folder_ = AT_FDCWD;
  fs::path path_;
  const char* name_ = nullptr;
};

}  // namespace

Folder::Folder(fs::path path) : path_(std::move(path)) {
  // O_DIRECTORY makes the open fail on anything but a folder. Failure is not reported here:
  // native_ stays negative, and Located and the destructor test for that.
  native_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

Folder::~Folder() {
  if (native_ >= 0) ::close(Descriptor(native_));
}

namespace detail {

ReadOnlyFile::ReadOnlyFile(const fs::path& path, bool followLink) {
  // O_NONBLOCK keeps the open of a pipe without a writer from waiting, so that fstat below gets to
  // refuse it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW));
  file_ = fd;
  if (fd < 0) {
    error_ = LastError();
    return;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    // The descriptor is already closed; -1 keeps the destructor from closing that number again,
    // when it may belong to another file.
    file_ = -1;
    error_ = std::make_error_code(std::errc::no_such_file_or_directory);
  }
}

ReadOnlyFile::~ReadOnlyFile() {
  if (file_ >= 0) ::close(Descriptor(file_));
}

std::error_code ReadOnlyFile::Read(void* buffer, std::size_t size, std::size_t& got) const {
  for (;;) {
    const ssize_t rc = ::read(Descriptor(file_), buffer, size);
    // A signal that arrives before any byte is read gives EINTR, which is no failure of the file,
    // so the read is repeated.
    if (rc < 0 && errno == EINTR) continue;
    if (rc < 0) return LastError();
    got = static_cast<std::size_t>(rc);
    return {};
  }
}

void CopyPermissions(const fs::path& model, NativeFile file) {
  struct stat old {};
  // The mask drops the file type: 0100755 becomes 0755. Unlike the mode given to open, fchmod's is
  // not cut by the umask.
  fchmod(Descriptor(file), stat(model.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
}

}  // namespace detail

const FileCalls& FileCalls::System() {
  // Built once, on first use. The lambdas are matched to the members of FileCalls by position, so
  // their order must follow its declaration.
  static const FileCalls calls{
      [](const FolderEntry& entry, NativeFile& file) -> std::error_code {
        // O_EXCL fails on any existing entry, and with O_CREAT a link is never followed.
        const Located at(entry);
        const int fd = ::openat(at.folder(), at.name(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return LastError();
        file = fd;
        return {};
      },
      [](NativeFile file, const void* data, std::size_t size, std::size_t& written) -> std::error_code {
        for (;;) {
          const ssize_t rc = ::write(Descriptor(file), data, size);
          if (rc < 0 && errno == EINTR) continue;
          if (rc < 0) return LastError();
          // May be less than `size`; the rest is left to the caller.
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
        // With flags 0 a folder is refused, and a link is removed itself, not its target.
        return ::unlinkat(at.folder(), at.name(), 0) == 0 ? std::error_code() : LastError();
      },
      [](const fs::path& from, const fs::path& to) -> std::error_code {
        // RENAME_NOREPLACE makes the check for a taken name and the rename one step, so no file
        // created in between is overwritten.
        if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
        if (errno != EINVAL && errno != ENOSYS) return LastError();
        // A file system without that kind of rename: a new link fails just as surely on a taken name.
        if (::link(from.c_str(), to.c_str()) != 0) return LastError();
        // Until this succeeds the file has both names; if it fails, both remain and the error is
        // returned.
        if (::unlink(from.c_str()) != 0) return LastError();
        return {};
      },
  };
  return calls;
}

bool EnsureRealFolder(const fs::path& folder) {
  if (::mkdir(folder.c_str(), 0755) == 0) return true;
  struct stat info {};
  // lstat looks at the entry itself, so a link to a folder gives false.
  return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace rf
