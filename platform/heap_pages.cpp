#include "platform/heap_pages.h"

#include <cstdint>
#include <cstdlib>  // says whether the C library is glibc

#include "platform/sanitizer.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace rf {

#if defined(__linux__) && defined(__GLIBC__) && !defined(RF_ADDRESS_SANITIZER)

namespace {

// The blocks that shape the heap, kept where the compiler cannot drop them as unused.
void* volatile firstBlock = nullptr;
void* volatile blockBelow = nullptr;

}  // namespace

void UseHugePagesForTheHeap() {
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  constexpr int kGrowth = 8 << 20;         // each growth of the heap: a few huge pages
  constexpr int kLargeFromHeap = 4 << 20;  // blocks up to this size come from the heap too
  if (firstBlock != nullptr) return;
  if (mallopt(M_TOP_PAD, kGrowth) == 0 || mallopt(M_MMAP_THRESHOLD, kLargeFromHeap) == 0) return;
  // A block larger than what is free at the heap's top (and than any freed block) is made from
  // the top and makes the heap grow by it and the pad. The blocks made here stay, untouched:
  // they take no memory.
  const std::size_t firstSize = mallinfo2().keepcost + (std::size_t{256} << 10);
  if (firstSize >= static_cast<std::size_t>(kLargeFromHeap)) return;
  void* const first = std::malloc(firstSize);
  if (first == nullptr) return;
  firstBlock = first;
  const auto top = reinterpret_cast<std::uintptr_t>(first) + firstSize;
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kHugePage - 1);
  // From the first whole huge page past the top's own header page.
  const auto begin = (top + static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)) + kHugePage - 1) & ~(kHugePage - 1);
  if (end <= begin || madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE) != 0) return;
  // The rest of the heap below the first huge page is set aside, so that the blocks to come are
  // made in huge pages; a page touched in a huge page's span before this would have kept it in
  // small pages.
  constexpr std::uintptr_t kSlack = 64;
  blockBelow = std::malloc(begin - top - kSlack);
}

#else

void UseHugePagesForTheHeap() {}

#endif

}  // namespace rf
