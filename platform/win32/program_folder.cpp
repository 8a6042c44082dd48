// The program's folder on Windows, from the path the system loaded it from.
#include "platform/win32/windows_headers.h"

#include <string>

#include "platform/program_folder.h"

namespace rf {

std::filesystem::path FolderOfProgram(const std::filesystem::path& program) {
  const std::wstring& text = program.native();
  const auto separator = text.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return {};
  return std::filesystem::path(text.substr(0, separator + 1));
}

std::filesystem::path RunningProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A path that filled the buffer may have been cut short.
    if (length < path.size()) {
      path.resize(length);
      return FolderOfProgram(path);
    }
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
}

}  // namespace rf
