#pragma once
// Replaces a file's contents without ever leaving it truncated: the new contents go to a
// temporary file in the same folder, which is synced and then renamed over the old one.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string_view>

namespace rf {

// The system calls that replacing a file makes; tests swap one for a failing one.
struct FileReplaceCalls {
  std::function<ssize_t(int, const void*, std::size_t)> write;
  std::function<int(int)> sync;
  std::function<int(const char*, const char*)> rename;

  static const FileReplaceCalls& System();
};

// True when `target` now holds `bytes`. On failure `target` is as it was and no temporary
// file is left behind.
bool ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes,
                         const FileReplaceCalls& calls = FileReplaceCalls::System());

}  // namespace rf
