#pragma once
// Waiting on what happens in a folder instead of looking again after a fixed delay: the system
// tells when a file in it is made or opened (inotify), and a descriptor that another side closes
// or writes tells when that side has ended.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace rf::test {

class FolderEvents {
 public:
  // Watches `folder` for `events` (IN_CREATE, IN_OPEN, ...) from now on.
  FolderEvents(const std::filesystem::path& folder, std::uint32_t events) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0 && inotify_add_watch(fd_, folder.c_str(), events) < 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~FolderEvents() {
    if (fd_ >= 0) close(fd_);
  }
  FolderEvents(const FolderEvents&) = delete;
  FolderEvents& operator=(const FolderEvents&) = delete;

  // Waits until `condition` holds, asking again at each event in the folder. False at the
  // deadline, or when `ended` (a descriptor that the other side writes or closes as it ends)
  // becomes ready while it does not hold.
  bool WaitUntil(const std::function<bool()>& condition, int ended = -1) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);  // generous: a busy machine
    for (;;) {
      if (condition()) return true;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (fd_ < 0 || left.count() <= 0) return false;
      pollfd ready[2] = {{fd_, POLLIN, 0}, {ended, POLLIN, 0}};
      if (poll(ready, ended >= 0 ? 2 : 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return false;
      if (ended >= 0 && ready[1].revents != 0) return condition();
      char events[4096];
      while (read(fd_, events, sizeof events) > 0) {
      }
    }
  }

 private:
  int fd_;
};

}  // namespace rf::test
