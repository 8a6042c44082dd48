#pragma once
// An exclusive advisory lock on a folder, held through a lock file inside it, so that two
// programs never work on the same folder at once.
#include <chrono>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace rf {

class FolderLock {
 public:
  // Waits up to `timeout` for the lock held through the file `lockFileName` in `folder`,
  // creating it when needed. error() says why it was not taken: EWOULDBLOCK while another
  // holder keeps it.
  FolderLock(const std::filesystem::path& folder, std::string_view lockFileName, std::chrono::milliseconds timeout);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool held() const { return fd_ >= 0; }
  std::error_code error() const { return error_; }

 private:
  int fd_ = -1;
  std::error_code error_;
};

}  // namespace rf
