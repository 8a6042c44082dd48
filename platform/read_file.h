#pragma once
// Opening a file to read with the C library, whatever characters its path holds.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace rf {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OwnedFile = std::unique_ptr<std::FILE, FileCloser>;

// `path` opened for reading in binary mode, only when it is a regular file: a folder opens on
// some systems but has no content, and a pipe would block or never end. Null otherwise.
OwnedFile OpenRegularFileToRead(const std::filesystem::path& path);

// Whether a link at a path's last name is followed to what it points to.
enum class LastLink { Follow, Refuse };

// The whole content of the regular file `path` into `bytes`. Why not, when it could not be read:
// no_such_file_or_directory, too_many_symbolic_link_levels (a link, with LastLink::Refuse),
// is_a_directory, invalid_argument (no regular file, such as a pipe), permission_denied,
// file_too_large (more than `maxBytes`), io_error, or the system's own cause; `bytes` is then
// empty.
std::error_code ReadRegularFile(const std::filesystem::path& path, LastLink link, std::size_t maxBytes, std::string& bytes);

}  // namespace rf
