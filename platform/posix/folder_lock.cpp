#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include "platform/file_problem.h"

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
      if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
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

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder, std::string_view lockFileName,
                       std::chrono::milliseconds timeout) {
  const int fd = OpenLockFile(folder / std::string(lockFileName), error_);
  if (fd < 0) return;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      lock_ = fd;
      error_.clear();
      return;
    }
    error_ = {errno, std::generic_category()};
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::close(fd);
}

FolderLock::~FolderLock() {
  // Closing the last descriptor releases the lock.
  if (held()) ::close(static_cast<int>(lock_));
}

}  // namespace rf
