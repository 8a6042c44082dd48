#include "platform/folder_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

namespace rf {

namespace fs = std::filesystem;

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// Closes a descriptor that is only read.
class ReadDescriptor {
 public:
  explicit ReadDescriptor(int fd) : fd_(fd) {}
  ~ReadDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  ReadDescriptor(const ReadDescriptor&) = delete;
  ReadDescriptor& operator=(const ReadDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// A file this process created under a free name: removed again unless it is kept.
class NewFile {
 public:
  NewFile(std::string path, const FileCalls& calls) : path_(std::move(path)), calls_(calls) {
    // O_EXCL fails on any existing entry, and with O_CREAT a link is never followed.
    fd_ = calls_.open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) error_ = LastError();
    created_ = fd_ >= 0;
  }
  ~NewFile() {
    if (fd_ >= 0) calls_.close(fd_);
    if (created_ && !kept_) calls_.unlink(path_.c_str());
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  std::error_code error() const { return error_; }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

  std::error_code Write(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
      const ssize_t rc = calls_.write(fd_, bytes, size);
      if (rc < 0 && errno == EINTR) continue;
      if (rc < 0) return LastError();
      if (rc == 0) return std::make_error_code(std::errc::no_space_on_device);
      bytes += rc;
      size -= static_cast<std::size_t>(rc);
    }
    return {};
  }

  // A close that fails may have lost data (a network or a full disk): the file does not count.
  std::error_code Close(bool sync) {
    if (sync && calls_.sync(fd_) != 0) return LastError();
    const int rc = calls_.close(fd_);
    fd_ = -1;
    return rc == 0 ? std::error_code() : LastError();
  }

  void Keep() { kept_ = true; }

 private:
  std::string path_;
  const FileCalls& calls_;
  int fd_ = -1;
  std::error_code error_;
  bool created_ = false;
  bool kept_ = false;
};

std::string RandomSuffix() {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 engine{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
  std::string suffix(6, ' ');
  for (char& c : suffix) c = kAlphabet[pick(engine)];
  return suffix;
}

// Streams the rest of `source` into `file`.
std::error_code CopyInto(NewFile& file, int source) {
  std::array<char, 64 * 1024> buffer;
  for (;;) {
    const ssize_t got = ::read(source, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return LastError();
    if (got == 0) return {};
    if (const auto error = file.Write(buffer.data(), static_cast<std::size_t>(got))) return error;
  }
}

// Opens a regular file for reading; a pipe or device would block or never end.
std::error_code OpenRegularFile(const fs::path& path, int flags, int& fd) {
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags);
  if (fd < 0) return LastError();
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    fd = -1;
    return std::make_error_code(std::errc::no_such_file_or_directory);
  }
  return {};
}

// Writes a new file beside `target` through `fill`, then renames it over `target`.
template <typename Fill>
FileResult ReplaceWith(const fs::path& target, const FileCalls& calls, Fill fill) {
  const std::string prefix = TemporaryNamePrefix(target);
  std::error_code error;
  for (int attempt = 0; attempt < 100; ++attempt) {
    NewFile temporary(prefix + RandomSuffix(), calls);
    if (temporary.error() == std::errc::file_exists) continue;
    if (temporary.error()) return {temporary.error()};

    // The new file keeps the old one's permissions; a new file gets the usual ones.
    struct stat old {};
    fchmod(temporary.fd(), stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    if ((error = fill(temporary))) return {error};
    if ((error = temporary.Close(true))) return {error};
    if (calls.rename(temporary.path().c_str(), target.c_str()) != 0) return {LastError()};
    temporary.Keep();
    return {};
  }
  return {std::make_error_code(std::errc::file_exists)};
}

}  // namespace

const FileCalls& FileCalls::System() {
  static const FileCalls calls{
      [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
      [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
      [](int fd) { return ::fsync(fd); },
      [](int fd) { return ::close(fd); },
      [](const char* from, const char* to) { return std::rename(from, to); },
      [](const char* path) { return ::unlink(path); },
  };
  return calls;
}

std::string TemporaryNamePrefix(const fs::path& target) { return target.string() + ".tmp-"; }

FileResult CreateNewFile(const fs::path& file, std::string_view bytes, const FileCalls& calls) {
  NewFile created(file.string(), calls);
  if (created.error()) return {created.error()};
  if (const auto error = created.Write(bytes.data(), bytes.size())) return {error};
  if (const auto error = created.Close(false)) return {error};
  created.Keep();
  return {};
}

FileResult ReplaceFile(const fs::path& target, std::string_view bytes, const FileCalls& calls) {
  return ReplaceWith(target, calls, [&](NewFile& file) { return file.Write(bytes.data(), bytes.size()); });
}

FileResult ReplaceFileWithCopy(const fs::path& target, const fs::path& source, const FileCalls& calls) {
  int fd = -1;
  if (const auto error = OpenRegularFile(source, 0, fd)) return {error};
  const ReadDescriptor input(fd);
  return ReplaceWith(target, calls, [&](NewFile& file) { return CopyInto(file, input.get()); });
}

FileResult CopyToNewFile(const fs::path& source, const fs::path& target, const FileCalls& calls) {
  int fd = -1;
  if (const auto error = OpenRegularFile(source, O_NOFOLLOW, fd)) return {error};
  const ReadDescriptor input(fd);
  NewFile copy(target.string(), calls);
  if (copy.error()) return {copy.error()};
  if (const auto error = CopyInto(copy, input.get())) return {error};
  if (const auto error = copy.Close(false)) return {error};
  copy.Keep();
  return {};
}

FileResult MoveToFreeName(const fs::path& source, const fs::path& target) {
  if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS) return {LastError()};
  // A file system without that kind of rename: a new link fails just as surely on a taken name.
  if (::link(source.c_str(), target.c_str()) != 0) return {LastError()};
  if (::unlink(source.c_str()) != 0) return {LastError()};
  return {};
}

FileResult RemoveEntry(const fs::path& file, const FileCalls& calls) {
  if (calls.unlink(file.c_str()) != 0) return {LastError()};
  return {};
}

}  // namespace rf
