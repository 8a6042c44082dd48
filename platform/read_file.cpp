#include "platform/read_file.h"

#include <sys/stat.h>

#include <system_error>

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

}  // namespace rf
