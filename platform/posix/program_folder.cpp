#include "platform/program_folder.h"

#include <system_error>

namespace rf {

std::filesystem::path FolderOfProgram(const std::filesystem::path& program) {
  const std::string& text = program.native();
  const auto slash = text.find_last_of('/');
  if (slash == std::string::npos) return {};
  return std::filesystem::path(text.substr(0, slash + 1));
}

std::filesystem::path RunningProgramFolder() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return FolderOfProgram(self);
}

}  // namespace rf
