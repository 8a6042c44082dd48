#include "platform/read_file.h"

#include <io.h>
#include <windows.h>

#include <system_error>

namespace rf {

OwnedFile OpenRegularFileToRead(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;  // opening a pipe would block
  // The wide path as it is: the narrow fopen would pass it through the ANSI code page.
  OwnedFile file(_wfopen(path.c_str(), L"rb"));
  if (!file) return nullptr;
  // The entry may have changed between the check and the open.
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file.get())));
  if (GetFileType(handle) != FILE_TYPE_DISK) return nullptr;
  return file;
}

}  // namespace rf
