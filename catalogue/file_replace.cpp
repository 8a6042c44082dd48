/*
 * Puts the new bytes in a sibling temporary file and swaps it in by rename as the last step.
 * ReplaceFileContents runs the order write, sync, close, rename, while TemporaryFile owns the
 * descriptor and the name, so an early return cleans up by leaving scope. Keep, called once the
 * rename has succeeded, turns that removal off.
 */
#include "catalogue/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace rf {

namespace {

// Closes the descriptor and removes the temporary file unless it was renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& target) : path_(target.string() + ".tmp-XXXXXX") {
    // mkstemp fills in the X's inside path_ itself, so path() gives the real name afterwards.
    fd_ = mkstemp(path_.data());
    // Kept apart from fd_, which Close resets: a file that is closed but fails to be renamed must
    // still be removed.
    created_ = fd_ >= 0;
  }
  ~TemporaryFile() {
    Close();
    if (created_ && !kept_) unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool valid() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  bool Close() {
    if (fd_ < 0) return true;
    const int rc = close(fd_);
    // Forgotten even when close fails, or the destructor would close a number that may by then
    // belong to another file.
    fd_ = -1;
    return rc == 0;
  }
  void Keep() { kept_ = true; }

 private:
  std::string path_;
  int fd_ = -1;
  bool created_ = false;
  bool kept_ = false;
};

}  // namespace

const FileReplaceCalls& FileReplaceCalls::System() {
  static const FileReplaceCalls calls{
      [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
      [](int fd) { return ::fsync(fd); },
      [](const char* from, const char* to) { return std::rename(from, to); },
  };
  return calls;
}

bool ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes, const FileReplaceCalls& calls) {
  TemporaryFile temporary(target);
  if (!temporary.valid()) return false;

  // The new file keeps the old one's permissions; a new catalogue gets the usual ones.
  struct stat old {};
  // mkstemp creates the file for its owner alone (0600), and the rename carries the mode along.
  // The mask drops the file type: 0100644 becomes 0644.
  fchmod(temporary.fd(), stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);

  std::size_t written = 0;
  // A write may take only part: if 4 of 10 bytes go out, the next call asks for 6 from offset 4. A
  // result of 0 counts as failure, since retrying it could loop forever. Empty `bytes` skip the
  // loop and give an empty file.
  while (written < bytes.size()) {
    const ssize_t rc = calls.write(temporary.fd(), bytes.data() + written, bytes.size() - written);
    if (rc < 0 && errno == EINTR) continue;
    if (rc <= 0) return false;
    written += static_cast<std::size_t>(rc);
  }
  if (calls.sync(temporary.fd()) != 0) return false;
  // Checked before the rename because close can still report a failed write.
  if (!temporary.Close()) return false;
  if (calls.rename(temporary.path().c_str(), target.c_str()) != 0) return false;
  temporary.Keep();
  return true;
}

}  // namespace rf
