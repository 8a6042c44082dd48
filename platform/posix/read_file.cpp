#include "platform/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

namespace rf {

OwnedFile OpenRegularFileToRead(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;  // opening a pipe would block
  OwnedFile file(std::fopen(path.c_str(), "rb"));
  if (!file) return nullptr;
  // The entry may have changed between the check and the open.
  struct stat info {};
  if (fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  return file;
}

std::error_code ReadRegularFile(const std::filesystem::path& path, LastLink link, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  const auto lastError = [] { return std::error_code(errno, std::generic_category()); };
  // A pipe does not block the open.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (link == LastLink::Refuse ? O_NOFOLLOW : 0));
  if (descriptor < 0) return lastError();
  const OwnedFile file(fdopen(descriptor, "rb"));
  if (!file) {
    const std::error_code error = lastError();
    ::close(descriptor);
    return error;
  }
  struct stat info {};
  if (fstat(descriptor, &info) != 0) return lastError();
  if (S_ISDIR(info.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (!S_ISREG(info.st_mode)) return std::make_error_code(std::errc::invalid_argument);
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    return std::make_error_code(std::errc::file_too_large);
  }
  // Read to its end, which may lie beyond the size measured if the file grows meanwhile.
  std::string content(static_cast<std::size_t>(info.st_size) + 1, '\0');
  std::size_t used = 0;
  for (;;) {
    if (used == content.size()) {
      if (content.size() > maxBytes) return std::make_error_code(std::errc::file_too_large);
      content.resize(content.size() * 2);
    }
    const std::size_t got = std::fread(content.data() + used, 1, content.size() - used, file.get());
    used += got;
    if (got > 0) continue;
    if (std::ferror(file.get())) return std::make_error_code(std::errc::io_error);
    break;
  }
  if (used > maxBytes) return std::make_error_code(std::errc::file_too_large);
  content.resize(used);
  bytes = std::move(content);
  return {};
}

}  // namespace rf
