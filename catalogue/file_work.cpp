#include "catalogue/file_work.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace rf {

int FileThreadsForThisMachine() {
  // The system works on one folder's entries a few at a time: past three threads they wait for
  // each other. The drawing of Apply has a core of its own but waits for the writers most of the
  // time; on one or two cores a thread still lets the other work go on while the system works on
  // a file.
  constexpr int kMost = 3;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores <= 2 ? 1 : std::min<int>(kMost, static_cast<int>(cores) - 1);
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
