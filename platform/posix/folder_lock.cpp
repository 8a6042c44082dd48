#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include "platform/file_problem.h"
#include "platform/posix/file_owner.h"

namespace rf {

namespace {

// Why the lock file could not be opened, as the user can act on it: an existing file that this
// user may not read is not a folder that may not be written.
std::error_code OpenFailure(const std::filesystem::path& path, int failure) {
  struct stat info {};
  if (failure == EACCES && lstat(path.c_str(), &info) == 0) return FileProblem::kNotReadable;
  return {failure, std::generic_category()};
}

// The lock file is only ever opened for reading: a link planted at its name cannot be used to
// write anywhere, and a pipe there cannot block the open.
int OpenLockFile(const std::filesystem::path& path, std::error_code& error) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd >= 0) {
      struct stat info {};
      if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        GiveFolderOwner(fd, AT_FDCWD, path.parent_path().empty() ? "." : path.parent_path().c_str());
        return fd;
      }
      ::close(fd);
      error = FileProblem::kNotAFile;
      return -1;
    }
    const int failure = errno;
    error = OpenFailure(path, failure);
    // A symbolic link at the lock file's name is nobody's lock: it is replaced by a file.
    if (failure != ELOOP || ::unlink(path.c_str()) != 0) return -1;
  }
  return -1;
}

// Whether the lock file's name still names the file `fd` has open: a lock file removed or
// replaced by another program meanwhile is one that the next run would not see locked.
bool NamesFile(const std::filesystem::path& path, int fd) {
  struct stat open {};
  struct stat named {};
  return fstat(fd, &open) == 0 && lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder, std::string_view lockFileName,
                       std::chrono::milliseconds timeout) {
  path_ = folder / std::string(lockFileName);
  const std::filesystem::path& path = path_;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const int fd = OpenLockFile(path, error_);
    if (fd < 0) return;
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      error_ = {errno, std::generic_category()};
      if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
        ::close(fd);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Locked: but only the file its name names now is the folder's lock, so it is taken again.
    if (NamesFile(path, fd)) {
      lock_ = fd;
      error_.clear();
      return;
    }
    ::close(fd);
    if (std::chrono::steady_clock::now() >= deadline) {
      error_ = std::make_error_code(std::errc::operation_would_block);
      return;
    }
  }
}

bool FolderLock::StillNamed() const { return held() && NamesFile(path_, static_cast<int>(lock_)); }

FolderLock::~FolderLock() {
  // Closing the last descriptor releases the lock.
  if (held()) ::close(static_cast<int>(lock_));
}

}  // namespace rf
