#pragma once
// What the folder-file helpers need of the system beyond the calls that tests swap: reading a
// source file, and the permissions of a replaced file. One implementation per system.
#include <filesystem>
#include <system_error>

#include "platform/folder_files.h"

namespace rf::detail {

// A regular file open for reading, closed with the object. A pipe or a device is refused (it
// could block or never end), and with `followLink` false so is a link.
class ReadOnlyFile {
 public:
  ReadOnlyFile(const std::filesystem::path& path, bool followLink);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // Why the file could not be opened; no_such_file_or_directory for anything but a regular file.
  std::error_code error() const { return error_; }
  // Reads up to `size` bytes; `got` is 0 at the end of the file.
  std::error_code Read(void* buffer, std::size_t size, std::size_t& got) const;

 private:
  NativeFile file_;
  std::error_code error_;
};

// Gives the new file `file` the permissions of `model`, or the usual ones when there is no model.
void CopyPermissions(const std::filesystem::path& model, NativeFile file);

}  // namespace rf::detail
