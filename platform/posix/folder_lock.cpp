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

// The lock file is never written, nor followed when a link stands at its name, and a pipe there
// cannot block the open. It is opened for writing where it may be, because only then can it hold
// the record lock that the Windows build under Wine sees (LockFileEx takes one on the whole file,
// a shared one for a lock file opened for reading, as that build opens it); a lock file this user
// may only read is locked for reading.
int OpenLockFile(const std::filesystem::path& path, std::error_code& error) {
  constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = ::open(path.c_str(), O_RDWR | kFlags, 0644);
    if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | kFlags, 0644);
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

// Takes both locks at once, or neither: flock, which other Linux builds of this program take, and
// a record lock on the whole file (an open file description's own, so that two runs of one process
// exclude each other too), which conflicts with the one that Wine takes for the Windows build.
bool LockBoth(int fd) {
  const int mode = fcntl(fd, F_GETFL);
  struct flock whole {};
  whole.l_type = (mode & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK;
  whole.l_whence = SEEK_SET;  // from 0, l_len 0: to the end of the file however far it grows
  if (fcntl(fd, F_OFD_SETLK, &whole) != 0) {
    if (errno == EACCES) errno = EWOULDBLOCK;  // the other way the system may say it is held
    return false;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
  const int failure = errno;
  whole.l_type = F_UNLCK;
  fcntl(fd, F_OFD_SETLK, &whole);
  errno = failure;
  return false;
}

// Whether the lock file's name still names the file `fd` has open: a lock file removed or
// replaced by another program meanwhile is one that the next run would not see locked.
bool NamesFile(const std::filesystem::path& path, int fd) {
  struct stat open {};
  struct stat named {};
  return fstat(fd, &open) == 0 && lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder, std::string_view lockFileName, std::chrono::milliseconds timeout) {
  path_ = folder / std::string(lockFileName);
  const std::filesystem::path& path = path_;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const int fd = OpenLockFile(path, error_);
    if (fd < 0) return;
    while (!LockBoth(fd)) {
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
