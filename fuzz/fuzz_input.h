#pragma once
// The readers under fuzzing take a path, as the program gives them the files that users choose:
// each input is written to one file in a folder of the process's own, removed when it ends.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "support/files.h"
#include "support/temp_dir.h"

namespace rf::fuzz {

inline const std::filesystem::path& InputFolder() {
  static const test::TempDir folder;
  return folder.path();
}

// Writes the input to `name` in the input folder and returns its path.
inline std::filesystem::path WriteInput(const std::uint8_t* data, std::size_t size, std::string_view name) {
  const std::filesystem::path file = InputFolder() / name;
  test::WriteBytes(file, std::string_view(reinterpret_cast<const char*>(data), size));
  return file;
}

// A finding that no sanitizer sees: a promise of the code under test that an input broke. The
// fuzzer keeps the input as it does for a crash.
[[noreturn]] inline void Broken(const char* promise) {
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}

}  // namespace rf::fuzz
