#include "platform/heap_pages.h"
#include "platform/sanitizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace rf {
namespace {

// Under the address sanitizer the heap is the sanitizer's, and the program's own calls leave it be.
#if defined(RF_ADDRESS_SANITIZER)
constexpr bool kSanitizersHeap = true;
#else
constexpr bool kSanitizersHeap = false;
#endif

// Whether the system gives huge pages to memory that asks for them.
bool SystemGivesHugePages() {
  std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(setting, modes);
  return modes.find("[madvise]") != std::string::npos || modes.find("[always]") != std::string::npos;
}

// The "THPeligible" line of the mapping that holds `address`, from the process's own map.
std::string HugePageEligibility(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream maps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(maps, line);) {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> begin >> dash >> end && dash == '-') {
      inside = at >= begin && at < end;
    } else if (inside && line.rfind("THPeligible:", 0) == 0) {
      return line.substr(line.find_first_not_of(' ', 12));
    }
  }
  return "not found";
}

TEST(HeapPages, BlocksMadeAfterwardsLieInHugePages) {
  if (kSanitizersHeap) GTEST_SKIP() << "the heap is the sanitizer's";
  if (!SystemGivesHugePages()) GTEST_SKIP() << "this system gives no huge pages";
  UseHugePagesForTheHeap();
  UseHugePagesForTheHeap();  // a second call changes nothing
  // A block of the size of the catalogue's bytes: taken from the top of the heap, not from the
  // freed blocks of what ran before (nor mapped on its own, as blocks of this size were).
  constexpr std::size_t kSize = 1024 * 1024;
  const std::unique_ptr<char[]> block(new char[kSize]);
  EXPECT_EQ(HugePageEligibility(block.get() + kSize / 2), "1");
  EXPECT_EQ(HugePageEligibility(block.get() + kSize - 1), "1");
}

}  // namespace
}  // namespace rf
