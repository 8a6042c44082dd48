#include "platform/read_file.h"

#include <io.h>
#include "platform/win32/windows_headers.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/entry_status.h"
#include "platform/win32/system_error.h"
#include "platform/win32/system_path.h"

namespace rf {

OwnedFile OpenRegularFileToRead(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(TargetStatus(path, ec))) return nullptr;  // opening a pipe would block
  // The wide path as it is: the narrow fopen would pass it through the ANSI code page.
  OwnedFile file(_wfopen(win32::SystemPath(path).c_str(), L"rb"));
  if (!file) return nullptr;
  // The entry may have changed between the check and the open.
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file.get())));
  if (GetFileType(handle) != FILE_TYPE_DISK) return nullptr;
  return file;
}

namespace {

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

}  // namespace

std::error_code ReadRegularFile(const std::filesystem::path& path, LastLink link, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  // A folder opens too, to be told as one; a link refused is opened as itself.
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (link == LastLink::Refuse ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  const HANDLE opened =
      win32::OpenFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING, flags);
  if (opened == INVALID_HANDLE_VALUE) return win32::LastError();
  const OwnedHandle handle(opened);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(opened, &info)) return win32::LastError();
  if (link == LastLink::Refuse && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return std::make_error_code(std::errc::too_many_symbolic_link_levels);
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return std::make_error_code(std::errc::is_a_directory);
  if (GetFileType(opened) != FILE_TYPE_DISK) return std::make_error_code(std::errc::invalid_argument);
  const std::uint64_t size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (size > maxBytes) return std::make_error_code(std::errc::file_too_large);
  // Read to its end, which may lie beyond the size measured if the file grows meanwhile.
  std::string content(static_cast<std::size_t>(size) + 1, '\0');
  std::size_t used = 0;
  for (;;) {
    if (used == content.size()) {
      if (content.size() > maxBytes) return std::make_error_code(std::errc::file_too_large);
      content.resize(content.size() * 2);
    }
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(content.size() - used, 1u << 30));
    if (!ReadFile(opened, content.data() + used, want, &got, nullptr)) return win32::LastError();
    if (got == 0) break;
    used += got;
  }
  if (used > maxBytes) return std::make_error_code(std::errc::file_too_large);
  content.resize(used);
  bytes = std::move(content);
  return {};
}

}  // namespace rf
