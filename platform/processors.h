#pragma once
// How much of the machine this process may use.

namespace rf {

// The processors this process may run on (those its affinity allows, as `taskset` or a
// container sets it); at least 1.
int UsableProcessors();

}  // namespace rf
