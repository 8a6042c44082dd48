// The folder-file helpers on Win32 calls: wide paths throughout (in the extended-length form
// where they are long), exclusive creation that never follows a link, and replacement through
// MoveFileExW.
#include "platform/win32/windows_headers.h"

#include <algorithm>
#include <optional>

#include "platform/file_problem.h"
#include "platform/folder_files.h"
#include "platform/folder_files_system.h"
#include "platform/win32/entry_itself.h"
#include "platform/win32/system_error.h"
#include "platform/win32/system_path.h"

namespace rf {

namespace fs = std::filesystem;

namespace {

HANDLE Handle(NativeFile file) { return reinterpret_cast<HANDLE>(file); }
NativeFile Native(HANDLE handle) { return reinterpret_cast<NativeFile>(handle); }

constexpr NativeFile kNoFile = -1;  // INVALID_HANDLE_VALUE, the handle that is none

std::error_code ErrorOf(BOOL ok) { return ok ? std::error_code() : win32::LastError(); }

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Replaces `to` with `from` whole, and returns only once the move is on the disk. A `to` that
// another program has open cannot be replaced (the system says access denied, or a sharing
// violation): that is waited out for a moment, then told as FileProblem::kInUse. Whether another
// program has it open is asked once: the question holds the file against every other opener.
std::error_code ReplaceByRename(const fs::path& from, const fs::path& to) {
  const std::wstring source = win32::SystemPath(from);
  const std::wstring target = win32::SystemPath(to);
  const auto moved = [&] {
    return MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  };
  const auto refusedWhileOpen = [](DWORD failure) {
    return failure == ERROR_ACCESS_DENIED || failure == ERROR_SHARING_VIOLATION;
  };
  if (moved()) return {};
  DWORD failure = GetLastError();
  if (!refusedWhileOpen(failure) || !win32::OpenElsewhere(to)) return win32::PortableError(failure);
  for (const ULONGLONG deadline = GetTickCount64() + win32::kSharingWaitMilliseconds; GetTickCount64() < deadline;) {
    Sleep(25);
    if (moved()) return {};
    failure = GetLastError();
    if (!refusedWhileOpen(failure)) return win32::PortableError(failure);
  }
  return FileProblem::kInUse;
}

// An entry of an open folder is told from a link by where the folder resolves to, worked out once
// for all of them: removing a run of thousands then asks the system less for each.
bool IsEntryItself(HANDLE handle, const FolderEntry& entry) {
  if (entry.folder() == nullptr || entry.name().has_parent_path()) return win32::IsEntryItself(handle, entry.Path());
  return win32::IsEntryIn(handle, entry.folder()->Resolved(), entry.name());
}

// Removes the entry itself, through a handle to it: a link on Windows (never what it points to),
// never a folder. Under Wine a Unix link is opened as its target, which deleting the handle would
// delete: such an entry is refused (FileProblem::kLink) and stays.
std::error_code RemoveEntryItself(const FolderEntry& entry) {
  const fs::path path = entry.Path();
  const HANDLE handle = CreateFileW(win32::SystemPath(path).c_str(), DELETE | FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return win32::LastError();
  std::error_code error;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) {
    error = win32::LastError();
  } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
             (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    error = std::make_error_code(std::errc::is_a_directory);
  } else if (!IsEntryItself(handle, entry)) {
    error = FileProblem::kLink;
  } else {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    if (!SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition)) error = win32::LastError();
  }
  CloseHandle(handle);
  return error;
}

// A folder or a link (a reparse point) by its own attributes; nothing when there is no entry.
std::optional<DWORD> Attributes(const fs::path& path) {
  const DWORD attributes = GetFileAttributesW(win32::SystemPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return attributes;
}

}  // namespace

// Files are created by their whole paths here: the folder stays a path. A folder that must be a
// real one is held open, without letting others delete or rename it, so that its path names it
// for as long as the object lives.
Folder::Folder(fs::path path, FolderLink link) : path_(std::move(path)) {
  if (link == FolderLink::kFollow) return;
  const HANDLE handle = win32::OpenFile(path_, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT);
  if (handle == INVALID_HANDLE_VALUE) {
    error_ = win32::LastError();
    return;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) {
    error_ = win32::LastError();
  } else if (win32::IsLink(handle, path_)) {
    error_ = FileProblem::kLink;
  } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    error_ = std::make_error_code(std::errc::not_a_directory);
  }
  if (error_) {
    CloseHandle(handle);
    return;
  }
  guard_ = Native(handle);
}

const std::optional<std::wstring>& Folder::Resolved() const {
  std::call_once(resolving_, [this] { resolved_ = win32::ResolvedFolder(fs::absolute(path_)); });
  return resolved_;
}

Folder::~Folder() {
  if (guard_ != kNoFile) CloseHandle(Handle(guard_));
}

namespace detail {

// There is no one call that puts a user's run of files on the disk (a volume's flush needs the
// administrator), so each file is flushed as it is closed.
const bool kBatchedFilesSyncEach = true;

ReadOnlyFile::ReadOnlyFile(const fs::path& path, bool followLink) : file_(kNoFile) {
  const auto attributes = Attributes(path);
  if (attributes && (*attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    error_ = std::make_error_code(std::errc::no_such_file_or_directory);
    return;
  }
  // Others may go on reading, writing, renaming or deleting it: the copy is of what is there now.
  const HANDLE handle = win32::OpenFile(path, GENERIC_READ, kShareAll, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT));
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD failure = GetLastError();
    error_ = failure == ERROR_ACCESS_DENIED ? make_error_code(FileProblem::kNotReadable) : win32::PortableError(failure);
    return;
  }
  file_ = Native(handle);
  BY_HANDLE_FILE_INFORMATION info{};
  const bool got = GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info);
  if (got && !followLink && win32::IsLink(handle, path)) {
    error_ = FileProblem::kLink;
  } else if (!got || (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    error_ = std::make_error_code(std::errc::no_such_file_or_directory);
  }
  if (error_) {
    CloseHandle(handle);
    file_ = kNoFile;
  }
}

ReadOnlyFile::~ReadOnlyFile() {
  if (file_ != kNoFile) CloseHandle(Handle(file_));
}

InPlaceFile::InPlaceFile(const fs::path& path) : file_(kNoFile) {
  // Shared with everyone: the program that holds it keeps its handle, and this one asks only for
  // the sharing that program left.
  const HANDLE handle = win32::OpenFile(path, GENERIC_READ | GENERIC_WRITE, kShareAll, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
  if (handle == INVALID_HANDLE_VALUE) {
    error_ = win32::LastError();
    return;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    error_ = FileProblem::kNotAFile;
  } else if (win32::IsLink(handle, path)) {
    error_ = FileProblem::kLink;
  }
  if (error_) {
    CloseHandle(handle);
    return;
  }
  file_ = Native(handle);
}

InPlaceFile::~InPlaceFile() {
  if (file_ != kNoFile) CloseHandle(Handle(file_));
}

std::error_code InPlaceFile::ReadAll(std::string& bytes) const {
  bytes.clear();
  if (!SetFilePointerEx(Handle(file_), LARGE_INTEGER{}, nullptr, FILE_BEGIN)) return win32::LastError();
  char buffer[64 * 1024];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(Handle(file_), buffer, sizeof buffer, &got, nullptr)) return win32::LastError();
    if (got == 0) return {};
    bytes.append(buffer, got);
  }
}

std::error_code InPlaceFile::WriteAll(std::string_view bytes) const {
  if (!SetFilePointerEx(Handle(file_), LARGE_INTEGER{}, nullptr, FILE_BEGIN)) return win32::LastError();
  while (!bytes.empty()) {
    DWORD done = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    if (!WriteFile(Handle(file_), bytes.data(), wanted, &done, nullptr)) return win32::LastError();
    if (done == 0) return std::make_error_code(std::errc::no_space_on_device);
    bytes.remove_prefix(done);
  }
  if (!SetEndOfFile(Handle(file_))) return win32::LastError();
  return ErrorOf(FlushFileBuffers(Handle(file_)));
}

std::error_code ReadOnlyFile::Read(void* buffer, std::size_t size, std::size_t& got) const {
  DWORD read = 0;
  const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  if (!ReadFile(Handle(file_), buffer, wanted, &read, nullptr)) return win32::LastError();
  got = read;
  return {};
}

// A new file inherits the permissions of its folder; there are no mode bits to copy.
Permissions PermissionsOf(const fs::path&) { return std::nullopt; }

void GivePermissions(NativeFile, Permissions) {}

}  // namespace detail

const FileCalls& FileCalls::System() {
  static const FileCalls calls{
      [](const FolderEntry& entry, NativeFile& file) -> std::error_code {
        // CREATE_NEW fails on any existing entry; a link is never followed.
        const HANDLE handle = CreateFileW(win32::SystemPath(entry.Path()).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return win32::LastError();
        file = Native(handle);
        return {};
      },
      [](NativeFile file, const void* data, std::size_t size, std::size_t& written) -> std::error_code {
        DWORD done = 0;
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        if (!WriteFile(Handle(file), data, wanted, &done, nullptr)) return win32::LastError();
        written = done;
        return {};
      },
      [](NativeFile file) { return ErrorOf(FlushFileBuffers(Handle(file))); },
      [](NativeFile file) { return ErrorOf(CloseHandle(Handle(file))); },
      ReplaceByRename,
      RemoveEntryItself,
      // Without MOVEFILE_REPLACE_EXISTING the move fails on any existing entry.
      [](const fs::path& from, const fs::path& to) {
        return ErrorOf(MoveFileExW(win32::SystemPath(from).c_str(), win32::SystemPath(to).c_str(), 0));
      },
      // Each batched file was flushed as it was closed, and a file's flush puts its name in the
      // folder on the disk with it; replacements move with MOVEFILE_WRITE_THROUGH.
      [](const Folder&) { return std::error_code(); },
      // Renames move with MOVEFILE_WRITE_THROUGH, and a file's flush puts its name with it.
      [](const Folder&) { return std::error_code(); },
  };
  return calls;
}

// Each file is flushed as it is closed: a folder's sync does nothing to be saved.
bool OnOneFileSystem(const Folder&, const Folder&) { return false; }

std::error_code CheckReplaceableFile(const fs::path& file) {
  const DWORD attributes = GetFileAttributesW(win32::SystemPath(file).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD failure = GetLastError();
    return failure == ERROR_FILE_NOT_FOUND ? std::error_code() : win32::PortableError(failure);
  }
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return FileProblem::kLink;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return std::make_error_code(std::errc::is_a_directory);
  // Opened as the rewrite will read it, so that a file others hold without sharing shows now.
  const HANDLE handle =
      win32::OpenFile(file, GENERIC_READ, kShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD failure = GetLastError();
    return failure == ERROR_ACCESS_DENIED ? make_error_code(FileProblem::kNotReadable) : win32::PortableError(failure);
  }
  const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
  const bool link = disk && win32::IsLink(handle, file);
  CloseHandle(handle);
  if (!disk) return FileProblem::kNotAFile;
  if (link) return FileProblem::kLink;
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return FileProblem::kReadOnly;
  // A program that lets others only read it is met at the rewrite: asking for more here would
  // itself keep that program from opening the file for as long as the question takes.
  return {};
}

// Handles are not counted against a small limit of the process here.
std::error_code CheckSpareFileHandles(int) { return {}; }

bool EnsureRealFolder(const fs::path& folder) {
  if (CreateDirectoryW(win32::SystemPath(folder).c_str(), nullptr)) return true;
  // A link, to a folder or not, shows as a reparse point.
  const auto attributes = Attributes(folder);
  return attributes && (*attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && (*attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

}  // namespace rf
