#pragma once
// Opening a file to read with the C library, whatever characters its path holds.
#include <cstdio>
#include <filesystem>
#include <memory>

namespace rf {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OwnedFile = std::unique_ptr<std::FILE, FileCloser>;

// `path` opened for reading in binary mode, only when it is a regular file: a folder opens on
// some systems but has no content, and a pipe would block or never end. Null otherwise.
OwnedFile OpenRegularFileToRead(const std::filesystem::path& path);

}  // namespace rf
