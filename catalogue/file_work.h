#pragma once
// Work on many files of one folder, done by several threads at once: one thread cannot keep the
// system's file work busy.
#include <cstddef>
#include <functional>

namespace rf {

// How many threads pay for making or removing files in one folder at once on this machine.
int FileThreadsForThisMachine();

// Runs `work` on 0 to `count` - 1, each once, from as many threads as pay (the calling one among
// them; fewer where threads cannot be had, and only the calling one for a few), in no order.
void InTurn(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace rf
