#pragma once
// What the folder-file helpers need of the system beyond the calls that tests swap: reading a
// source file, and the permissions of a replaced file. One implementation per system.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/folder_files.h"

namespace rf::detail {

// Whether each file of Durability::kBatched is synced as it is closed, where the system has no
// one call that puts a whole run's files on the disk at once.
extern const bool kBatchedFilesSyncEach;

// Permission bits, without set-user-id, set-group-id and sticky bits, and the owner and group of
// the file they come from; none on a system that gives a new file its folder's permissions.
struct FileMode {
  unsigned bits = 0;
  unsigned owner = 0;
  unsigned group = 0;
};
using Permissions = std::optional<FileMode>;

// A regular file open for reading, closed with the object. A pipe or a device is refused (it
// could block or never end), and with `followLink` false so is a link (FileProblem::kLink).
class ReadOnlyFile {
 public:
  ReadOnlyFile(const std::filesystem::path& path, bool followLink);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // Why the file could not be opened: no_such_file_or_directory for anything but a regular
  // file, FileProblem::kNotReadable for one this user may not read.
  std::error_code error() const { return error_; }
  // Reads up to `size` bytes; `got` is 0 at the end of the file.
  std::error_code Read(void* buffer, std::size_t size, std::size_t& got) const;
  // The permissions of the file as opened.
  Permissions permissions() const { return permissions_; }

 private:
  NativeFile file_;
  std::error_code error_;
  Permissions permissions_;
};

// The existing regular file `path` itself (a link is not followed) open to be rewritten where it
// is, under the sharing of a program that holds it open; closed with the object.
class InPlaceFile {
 public:
  explicit InPlaceFile(const std::filesystem::path& path);
  ~InPlaceFile();
  InPlaceFile(const InPlaceFile&) = delete;
  InPlaceFile& operator=(const InPlaceFile&) = delete;

  // Why it could not be opened: FileProblem::kLink, FileProblem::kNotAFile, FileProblem::kInUse
  // when the program that holds it lets nobody write it, or the system's cause.
  std::error_code error() const { return error_; }
  // All of its bytes.
  std::error_code ReadAll(std::string& bytes) const;
  // Makes it hold `bytes` and nothing else, and puts them on the disk.
  std::error_code WriteAll(std::string_view bytes) const;

 private:
  NativeFile file_;
  std::error_code error_;
};

// The permissions of the regular file `model` itself (a link is not followed); none when there
// is no such file.
Permissions PermissionsOf(const std::filesystem::path& model);

// Gives the new file `file` the permissions `permissions`, and their owner and group where this
// process may give them (an administrator's working in a user's folder); with none it keeps those
// it was made with.
void GivePermissions(NativeFile file, Permissions permissions);

}  // namespace rf::detail
