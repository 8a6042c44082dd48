#pragma once
// The program's heap in huge pages, where the system gives them on request (Linux's transparent
// huge pages): a run of Apply makes thousands of small allocations, and every 4 KB page touched
// for the first time costs a page fault, where a 2 MB page costs one for all of its 512.

namespace rf {

// Call first thing in main, before the heap is much used; does nothing where the system (or a
// sanitizer's allocator) has no such pages. The heap then grows in steps of several megabytes,
// of which only what is touched takes memory.
void UseHugePagesForTheHeap();

}  // namespace rf
