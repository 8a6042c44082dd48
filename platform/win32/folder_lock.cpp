// The folder lock on Windows: an exclusive LockFileEx on the lock file, released when its
// handle closes (also when the process ends).
#include "platform/win32/windows_headers.h"

#include <thread>

#include "platform/file_problem.h"
#include "platform/folder_lock.h"
#include "platform/text.h"
#include "platform/win32/entry_itself.h"
#include "platform/win32/system_error.h"
#include "platform/win32/system_path.h"

namespace rf {

namespace {

// The lock file is only ever opened for reading: a link planted at its name cannot be used to
// write anywhere, and it is never followed.
HANDLE OpenLockFile(const std::filesystem::path& path, std::error_code& error) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const HANDLE handle = win32::OpenFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD failure = GetLastError();
      // A folder is refused as access denied; an existing file so refused is one this user may not read.
      const DWORD attributes = GetFileAttributesW(win32::SystemPath(path).c_str());
      if (failure == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES) {
        error = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? std::make_error_code(std::errc::is_a_directory)
                                                             : make_error_code(FileProblem::kNotReadable);
      } else {
        error = win32::PortableError(failure);
      }
      return INVALID_HANDLE_VALUE;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool got = GetFileInformationByHandle(handle, &info) != 0;
    if (got && GetFileType(handle) == FILE_TYPE_DISK &&
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0) {
      if (win32::IsEntryItself(handle, path)) return handle;
      // A Unix link under Wine, opened as its target: it can be neither locked as the folder's
      // lock nor deleted (that would delete its target), so it is told.
      CloseHandle(handle);
      error = FileProblem::kLink;
      return INVALID_HANDLE_VALUE;
    }
    CloseHandle(handle);
    error = got && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? std::make_error_code(std::errc::is_a_directory)
                                                                           : make_error_code(FileProblem::kNotAFile);
    // A link at the lock file's name is nobody's lock: it is replaced by a file.
    if (!got || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 || !DeleteFileW(win32::SystemPath(path).c_str()))
      break;
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder, std::string_view lockFileName, std::chrono::milliseconds timeout) {
  path_ = folder / Utf8ToUtf16(lockFileName);
  const HANDLE handle = OpenLockFile(path_, error_);
  if (handle == INVALID_HANDLE_VALUE) return;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    OVERLAPPED whole{};
    if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole)) {
      lock_ = reinterpret_cast<std::intptr_t>(handle);
      error_.clear();
      return;
    }
    const DWORD failure = GetLastError();
    if (failure != ERROR_LOCK_VIOLATION && failure != ERROR_IO_PENDING) {
      error_ = win32::PortableError(failure);
      break;
    }
    error_ = std::make_error_code(std::errc::operation_would_block);
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  CloseHandle(handle);
}

bool FolderLock::StillNamed() const {
  if (!held()) return false;
  // The same file is the same volume and file index.
  BY_HANDLE_FILE_INFORMATION locked{};
  if (!GetFileInformationByHandle(reinterpret_cast<HANDLE>(lock_), &locked)) return false;
  const HANDLE named = win32::OpenFile(path_, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING,
                                       FILE_FLAG_OPEN_REPARSE_POINT);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool got = GetFileInformationByHandle(named, &info) != 0;
  CloseHandle(named);
  return got && info.dwVolumeSerialNumber == locked.dwVolumeSerialNumber && info.nFileIndexHigh == locked.nFileIndexHigh &&
         info.nFileIndexLow == locked.nFileIndexLow;
}

FolderLock::~FolderLock() {
  if (held()) CloseHandle(reinterpret_cast<HANDLE>(lock_));
}

}  // namespace rf
