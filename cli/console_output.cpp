#include "cli/console_output.h"

#include <cerrno>

namespace rf::cli {

// A terminal here takes UTF-8 as it comes.
std::error_code Print(std::FILE* stream, std::string_view utf8) {
  errno = 0;
  if (std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size()) return {};
  return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

}  // namespace rf::cli
