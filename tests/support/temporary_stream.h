#pragma once
// A stream of the test's own that is gone when it is closed. On Windows std::tmpfile takes its
// name from a counter of its own process, so tests running side by side can ask for the same
// name and one of them gets none.
#include <cstdio>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>

#include <filesystem>
#include <random>
#include <string>
#endif

namespace rf::test {

inline std::FILE* TemporaryStream() {
#if defined(_WIN32)
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path name = base / ("runeface-stream-" + std::to_string(random()));
    const int fd = ::_wopen(name.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY | _O_TEMPORARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) continue;
    if (std::FILE* const stream = ::_fdopen(fd, "w+b")) return stream;
    ::_close(fd);
  }
  return nullptr;
#else
  return std::tmpfile();
#endif
}

}  // namespace rf::test
