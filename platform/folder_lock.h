#pragma once
// An exclusive advisory lock on a folder, held through a lock file inside it, so that two
// programs never work on the same folder at once.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace rf {

class FolderLock {
 public:
  // Waits up to `timeout` for the lock held through the file `lockFileName` in `folder`,
  // creating it when needed. error() says why it was not taken: operation_would_block while
  // another holder keeps it.
  FolderLock(const std::filesystem::path& folder, std::string_view lockFileName, std::chrono::milliseconds timeout);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool held() const { return lock_ != kNotHeld; }
  std::error_code error() const { return error_; }
  // Whether the lock file's name still names the file locked: one removed or replaced by another
  // program meanwhile no longer keeps the next run out.
  bool StillNamed() const;

 private:
  std::filesystem::path path_;
  static constexpr std::intptr_t kNotHeld = -1;
  std::intptr_t lock_ = kNotHeld;  // the open lock file: a descriptor, or a handle on Windows
  std::error_code error_;
};

}  // namespace rf
