#pragma once
// Runs a piece of work in a forked child process under time and memory limits and takes its
// answer back through a pipe, so that work which crashes, loops or grows without end only fails.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace rf {

struct ChildLimits {
  unsigned seconds = 20;          // wall-clock and processor time of the child; at least 1
  std::size_t memory = 1u << 30;  // address space the child may add to what it starts with
  std::size_t maxAnswer = 0;      // the largest answer taken back, in bytes
};

using ChildWork = std::function<std::vector<std::uint8_t>()>;

// The bytes that `work` returned in the child; nothing when the child could not start or be
// limited, crashed, threw, went past a limit or answered more than `limits.maxAnswer` bytes.
// The parent waits at most a little longer than `limits.seconds`.
std::optional<std::vector<std::uint8_t>> RunInLimitedChild(const ChildWork& work, const ChildLimits& limits);

}  // namespace rf
