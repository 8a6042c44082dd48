// Entry queries on Windows: a short path goes to std::filesystem as everywhere, a long one to
// the system's own calls in the extended-length form, which the C library does not take.
#include "platform/entry_status.h"

#include "platform/win32/windows_headers.h"

#include <chrono>
#include <optional>
#include <string>

#include "platform/std_entry_listing.h"
#include "platform/win32/system_error.h"
#include "platform/win32/system_path.h"

namespace rf {

namespace fs = std::filesystem;

namespace {

// The extended-length form of `path` when it needs one.
std::optional<std::wstring> LongForm(const fs::path& path) {
  std::wstring form = win32::SystemPath(path);
  // An unchanged path needs no long form; callers take nothing here as the sign to use
  // std::filesystem.
  if (form == path.native()) return std::nullopt;
  return form;
}

fs::file_type TypeOf(DWORD attributes) {
  // Tested before the directory bit, because a link to a folder carries both: attributes of 0x410
  // (reparse point and directory) give symlink, 0x10 gives directory. A reparse point of any kind
  // counts as a link.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return fs::file_type::symlink;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return fs::file_type::directory;
  return fs::file_type::regular;
}

// The attributes of the entry itself, or why there are none (not_found, as std::filesystem tells
// a missing entry).
bool Attributes(const std::wstring& path, WIN32_FILE_ATTRIBUTE_DATA& data, std::error_code& ec) {
  if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
    ec.clear();
    return true;
  }
  ec = win32::LastError();
  return false;
}

fs::file_status StatusOf(const std::wstring& path, std::error_code& ec) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (Attributes(path, data, ec)) return fs::file_status(TypeOf(data.dwFileAttributes));
  // Only a failure that means a missing entry is not_found; any other gives none, and `ec` holds
  // the reason in both cases.
  return fs::file_status(ec == std::errc::no_such_file_or_directory ? fs::file_type::not_found : fs::file_type::none);
}

}  // namespace

fs::file_status EntryStatus(const fs::path& path, std::error_code& ec) {
  const auto form = LongForm(path);
  if (!form) return fs::symlink_status(path, ec);
  return StatusOf(*form, ec);
}

fs::file_status TargetStatus(const fs::path& path, std::error_code& ec) {
  const auto form = LongForm(path);
  if (!form) return fs::status(path, ec);
  const fs::file_status own = StatusOf(*form, ec);
  // Anything but a link is its own target, and a failed query has set its type and `ec` already,
  // so only a link costs an open.
  if (own.type() != fs::file_type::symlink) return own;
  // What a link names: opened through it.
  const HANDLE handle = CreateFileW(form->c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // The open follows the link, so one whose target is gone ends here as not_found although the
  // link itself exists.
  if (handle == INVALID_HANDLE_VALUE) {
    ec = win32::LastError();
    return fs::file_status(ec == std::errc::no_such_file_or_directory ? fs::file_type::not_found : fs::file_type::none);
  }
  BY_HANDLE_FILE_INFORMATION info{};
  const bool got = GetFileInformationByHandle(handle, &info) != 0;
  // Taken before CloseHandle, which may overwrite the thread's last error.
  if (!got) ec = win32::LastError();
  CloseHandle(handle);
  if (!got) return fs::file_status(fs::file_type::none);
  return fs::file_status((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? fs::file_type::directory
                                                                                 : fs::file_type::regular);
}

std::uintmax_t EntrySize(const fs::path& path, std::error_code& ec) {
  const auto form = LongForm(path);
  if (!form) return fs::file_size(path, ec);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!Attributes(*form, data, ec)) return static_cast<std::uintmax_t>(-1);
  // A folder is an error here, with -1 as the size, so callers must look at `ec` before they use
  // the number.
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    ec = std::make_error_code(std::errc::is_a_directory);
    return static_cast<std::uintmax_t>(-1);
  }
  // The high half is widened before the shift, since a DWORD has only 32 bits: high 1 and low 5
  // give 4294967301 bytes.
  return (static_cast<std::uintmax_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

fs::file_time_type EntryWriteTime(const fs::path& path, std::error_code& ec) {
  const auto form = LongForm(path);
  if (!form) return fs::last_write_time(path, ec);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!Attributes(*form, data, ec)) return fs::file_time_type::min();
  // Hundreds of nanoseconds since 1601, as the system counts.
  const ULONGLONG ticks = (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                          data.ftLastWriteTime.dwLowDateTime;
  constexpr ULONGLONG kUnixEpochTicks = 116444736000000000ULL;
  // Both counts are made signed so that a time shortly before 1970 comes out negative, and each
  // tick is 100 nanoseconds: 10000000 ticks past the epoch give 1000000000 nanoseconds, one
  // second.
  const auto sinceUnixEpoch =
      std::chrono::nanoseconds((static_cast<long long>(ticks) - static_cast<long long>(kUnixEpochTicks)) * 100);
  return std::chrono::file_clock::from_sys(std::chrono::sys_time<std::chrono::nanoseconds>(sinceUnixEpoch));
}

bool CreateFolder(const fs::path& folder, std::error_code& ec) {
  const auto form = LongForm(folder);
  if (!form) return fs::create_directory(folder, ec);
  if (CreateDirectoryW(form->c_str(), nullptr)) {
    ec.clear();
    return true;
  }
  // Kept at once, since the attribute query that follows may replace the last error.
  const DWORD failure = GetLastError();
  const DWORD attributes = GetFileAttributesW(form->c_str());
  // A folder that is already there is no error: the result is false with `ec` clear, so callers
  // tell failure by `ec` and not by the result. A file of that name stays an error.
  if (failure == ERROR_ALREADY_EXISTS && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    ec.clear();
  } else {
    ec = win32::PortableError(failure);
  }
  return false;
}

std::vector<fs::path> ListFolderPaths(const fs::path& folder, std::error_code& ec) {
  if (!LongForm(folder)) return detail::StdListFolderPaths(folder, ec);
  // The system's listing tells each entry's type anyway.
  std::vector<fs::path> paths;
  for (FolderItem& item : ListFolder(folder, ec)) paths.push_back(std::move(item.path));
  return paths;
}

std::vector<FolderItem> ListFolder(const fs::path& folder, std::error_code& ec) {
  const auto form = LongForm(folder);
  if (!form) return detail::StdListFolder(folder, ec);
  std::vector<FolderItem> items;
  WIN32_FIND_DATAW found{};
  std::wstring pattern = *form;
  if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) {
    ec = win32::LastError();
    return items;
  }
  ec.clear();
  do {
    const std::wstring_view name = found.cFileName;
    // In a do loop `continue` goes to the condition, so the next entry is still fetched.
    if (name == L"." || name == L"..") continue;
    // The path is built on `folder` as the caller gave it, so the extended-length form stays
    // inside this function.
    items.push_back({folder / std::wstring(name), TypeOf(found.dwFileAttributes)});
  } while (FindNextFileW(search, &found));
  // The loop ends on any failure of FindNextFileW, and only ERROR_NO_MORE_FILES is the normal end.
  // The error is asked for before FindClose, which may overwrite it; the items already found are
  // kept.
  if (GetLastError() != ERROR_NO_MORE_FILES) ec = win32::LastError();
  FindClose(search);
  return items;
}

std::vector<FolderEntryName> ListFolderNames(const fs::path& folder, std::error_code& ec) {
  std::vector<FolderEntryName> names;
  for (FolderItem& item : ListFolder(folder, ec)) names.push_back({item.path.filename(), item.type});
  return names;
}

}  // namespace rf
