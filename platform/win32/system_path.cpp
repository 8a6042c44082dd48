#include "platform/win32/system_path.h"

#include "platform/win32/wide_text.h"
#include "platform/windows_path.h"

namespace rf::win32 {

namespace {

// Whether `path` already names a drive or a share from its root.
bool IsFull(const std::wstring& path) {
  const std::u16string_view text(reinterpret_cast<const char16_t*>(path.data()), path.size());
  return (IsDrivePath(text) && text.size() > 2) || (text.size() > 2 && text[0] == u'\\' && text[1] == u'\\');
}

std::wstring FullPath(const std::wstring& path) {
  const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::wstring full(needed, L'\0');
  const DWORD got = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
  if (got == 0 || got >= needed) return path;
  full.resize(got);
  return full;
}

}  // namespace

std::wstring SystemPath(const std::filesystem::path& path) {
  const std::wstring& given = path.native();
  if (given.size() < kExtendedLengthFrom && IsFull(given)) return given;
  // A relative path is long when the current folder is; a long one is tidied by the system first.
  const std::wstring full = FullPath(given);
  if (full.size() < kExtendedLengthFrom) return IsFull(given) ? given : full;
  return ToWide(ExtendedLengthPath(FromWide(full)));
}

HANDLE OpenFile(const std::filesystem::path& path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
  const std::wstring name = SystemPath(path);
  const ULONGLONG deadline = GetTickCount64() + kSharingWaitMilliseconds;
  for (;;) {
    const HANDLE handle = CreateFileW(name.c_str(), access, share, nullptr, disposition, flags, nullptr);
    if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION || GetTickCount64() >= deadline) {
      return handle;
    }
    Sleep(25);
  }
}

bool OpenElsewhere(const std::filesystem::path& path) {
  // Asking to read it with no sharing at all fails exactly when some handle has it open (access
  // to its attributes alone would not be checked against others' sharing).
  const HANDLE handle = CreateFileW(SystemPath(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    CloseHandle(handle);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace rf::win32
