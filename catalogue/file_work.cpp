#include "catalogue/file_work.h"

#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/processors.h"

namespace rf {

int FileThreadsForThisMachine() {
  // Measured on Linux (ext4) writing Apply's pictures: from one thread to two the time falls by a
  // quarter, with three a little more, past that it grows again as the threads wait for each
  // other at the folder. The threads wait for the system more than they work, so three pay on
  // two cores too; on one they only take turns with the drawing.
  constexpr int kMost = 3;
  return UsableProcessors() <= 1 ? 1 : kMost;
}

void InTurn(std::size_t count, const std::function<void(std::size_t)>& work) {
  // Fewer are not worth a thread.
  constexpr std::size_t kMany = 64;
  std::atomic<std::size_t> next{0};
  const auto take = [&] {
    for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) work(i);
  };
  std::vector<std::jthread> others;
  const int threads = count >= kMany ? FileThreadsForThisMachine() : 1;
  try {
    for (int t = 1; t < threads; ++t) others.emplace_back(take);
  } catch (const std::system_error&) {
    // No more threads to be had: those there do the rest.
  }
  take();
}

}  // namespace rf
