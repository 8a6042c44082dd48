/*
 * Tells whether an open handle is the entry it was opened by: the path the system gives the handle
 * is compared with the resolved parent folder joined to the entry's name. Links above the entry
 * resolve alike on both sides, while one at the entry itself makes the paths differ. When either
 * path cannot be had the handle counts as the entry, so IsLink then rests on the reparse attribute
 * alone.
 */
#include "platform/win32/entry_itself.h"

#include <vector>

#include "platform/win32/system_path.h"

namespace rf::win32 {

namespace {

// The two paths name one entry: the system compares names without regard to case.
bool SamePath(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

std::optional<std::wstring> FinalPath(HANDLE handle) {
  std::vector<wchar_t> buffer(MAX_PATH + 1);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD length =
        GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED);
    if (length == 0) return std::nullopt;
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    // Too small a buffer gives the size needed, terminator included, so the second attempt fits
    // unless the path grew meanwhile; then nothing is returned.
    buffer.resize(length + 1);
  }
  return std::nullopt;
}

bool IsLink(HANDLE handle, const std::filesystem::path& path) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(handle, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return true;
  return !IsEntryItself(handle, path);
}

std::optional<std::wstring> ResolvedFolder(const std::filesystem::path& path) {
  const HANDLE folder = OpenFile(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
  if (folder == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::wstring> resolved = FinalPath(folder);
  CloseHandle(folder);
  return resolved;
}

bool IsEntryIn(HANDLE handle, const std::optional<std::wstring>& folder, const std::filesystem::path& name) {
  if (!folder) return true;
  const std::optional<std::wstring> own = FinalPath(handle);
  if (!own) return true;
  std::wstring expected = *folder;
  // A drive's root already ends in a backslash; a second one would make equal paths compare
  // unequal.
  if (!expected.empty() && expected.back() != L'\\') expected += L'\\';
  expected += name.wstring();
  return SamePath(*own, expected);
}

bool IsEntryItself(HANDLE handle, const std::filesystem::path& path) {
  // The folder as the system resolves it (the user's folders may well lie behind links of their
  // own), then the entry's name in it.
  const std::filesystem::path absolute = std::filesystem::absolute(path);
  return IsEntryIn(handle, ResolvedFolder(absolute.parent_path()), absolute.filename());
}

}  // namespace rf::win32
