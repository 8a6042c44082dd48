#include "platform/posix/limited_child.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace rf {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kMiB = std::size_t{1} << 20;
// Generous time for the work that ends, so a busy machine or a sanitized build never fails it.
constexpr ChildLimits kRoomy{.seconds = 60, .memory = 256 * kMiB, .maxAnswer = kMiB};
constexpr ChildLimits kShortTime{.seconds = 1, .memory = 256 * kMiB, .maxAnswer = kMiB};
constexpr ChildLimits kHoldingPipe{.seconds = 5, .memory = 256 * kMiB, .maxAnswer = kMiB};
constexpr ChildLimits kLittleMemory{.seconds = 60, .memory = 64 * kMiB, .maxAnswer = kMiB};

// Bytes that show a lost, repeated or reordered piece; more than a pipe holds at once.
Bytes Pattern(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 131) ^ (i >> 9));
  return bytes;
}

[[noreturn]] void SleepForEver() {
  for (;;) pause();
}

volatile std::sig_atomic_t alarmRang = 0;

// Waits, without a race, for the child's alarm, which it catches.
Bytes AnswerOnAlarm() {
  sigset_t alarmOnly;
  sigemptyset(&alarmOnly);
  sigaddset(&alarmOnly, SIGALRM);
  sigset_t unblocked;
  sigprocmask(SIG_BLOCK, &alarmOnly, &unblocked);
  signal(SIGALRM, [](int) { alarmRang = 1; });
  while (!alarmRang) sigsuspend(&unblocked);
  return {'A'};
}

TEST(LimitedChild, HandsBackTheAnswerAndFailsWorkThatCrashesLoopsOrGrows) {
  struct Case {
    const char* what;
    ChildWork work;
    ChildLimits limits;
    std::optional<Bytes> expected;
  };
  const Case cases[] = {
      {"answers the largest size taken", [] { return Pattern(kMiB); }, kRoomy, Pattern(kMiB)},
      {"answers nothing", [] { return Bytes{}; }, kRoomy, Bytes{}},
      // The answer is taken once complete, not at the end of the pipe, which a process of its own
      // keeps open past the parent's deadline.
      {"leaves a process holding the pipe",
       [] {
         if (fork() == 0) {
           for (int fd = 0; fd <= 2; ++fd) close(fd);
           alarm(kHoldingPipe.seconds * 3);
           SleepForEver();
         }
         return Pattern(1000);
       },
       kHoldingPipe, Pattern(1000)},
      {"answers more than it may", [] { return Pattern(kMiB + 1); }, kRoomy, std::nullopt},
      {"quits without answering", []() -> Bytes { _exit(0); }, kRoomy, std::nullopt},
      {"crashes", []() -> Bytes { std::abort(); }, kRoomy, std::nullopt},
      {"spins for ever",
       []() -> Bytes {
         volatile unsigned long turns = 0;
         for (;;) turns = turns + 1;
       },
       kShortTime, std::nullopt},
      {"sleeps for ever", []() -> Bytes { SleepForEver(); }, kShortTime, std::nullopt},
      // Its alarm rings, not only the parent's deadline passes.
      {"catches its alarm", AnswerOnAlarm, kShortTime, Bytes{'A'}},
      // Neither its alarm nor the processor limit stops it: the parent's own deadline does.
      {"ignores its alarm and sleeps",
       []() -> Bytes {
         signal(SIGALRM, SIG_IGN);
         SleepForEver();
       },
       kShortTime, std::nullopt},
      // Holds 1 GiB of address space, untouched, that the allowance does not cover.
      {"grows past its allowance",
       [] {
         std::vector<std::unique_ptr<std::uint8_t[]>> blocks;
         Bytes firsts;
         for (int i = 0; i < 64; ++i) {
           blocks.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(16 * kMiB));
           blocks.back()[0] = static_cast<std::uint8_t>(i);
           firsts.push_back(blocks.back()[0]);
         }
         return firsts;
       },
       kLittleMemory, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Bytes> answer = RunInLimitedChild(c.work, c.limits);
    EXPECT_EQ(answer, c.expected);
  }
}

}  // namespace
}  // namespace rf
