#include "platform/posix/limited_child.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>

namespace rf {

namespace {

using Clock = std::chrono::steady_clock;

// How long the parent waits past the child's own time limit before it kills the child itself:
// the child's alarm may be ignored, or a process forked meanwhile may hold the pipe open.
constexpr std::chrono::seconds kParentGrace{5};
constexpr int kChildFailed = 1;

// Owns one file descriptor.
class UniqueFd {
 public:
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  void Reset() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// Owns a forked child until it has been waited for; a child still running when it goes is
// killed and reaped, so no path leaves a runaway process or a zombie behind.
class ChildProcess {
 public:
  explicit ChildProcess(pid_t pid) : pid_(pid) {}
  ~ChildProcess() {
    Kill();
    Wait();
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void Kill() const {
    if (pid_ > 0) kill(pid_, SIGKILL);
  }
  // The child's wait status once it has ended; nothing when it cannot be waited for.
  std::optional<int> Wait() {
    if (pid_ <= 0) return std::nullopt;
    int status = 0;
    pid_t rc = 0;
    do {
      rc = waitpid(pid_, &status, 0);
    } while (rc < 0 && errno == EINTR);
    pid_ = -1;
    if (rc < 0) return std::nullopt;
    return status;
  }

 private:
  pid_t pid_;
};

// What the child needs to limit itself, worked out before the fork: after it, in a process that
// may have had other threads, the child makes only async-signal-safe calls until the work starts.
struct ChildSetup {
  unsigned seconds = 0;
  rlim_t memory = 0;
  rlim_t memoryHardLimit = RLIM_INFINITY;
  rlimit cpu{};
  long pageSize = 0;
};

ChildSetup PrepareChild(const ChildLimits& limits) {
  ChildSetup setup;
  setup.seconds = std::max(limits.seconds, 1u);
  setup.memory = limits.memory;
  rlimit current{};
  if (getrlimit(RLIMIT_AS, &current) == 0) setup.memoryHardLimit = current.rlim_max;
  // The processor limit catches a spinning child even when it ignores its alarm: past the soft
  // limit it gets SIGXCPU, at the hard one SIGKILL.
  const rlim_t cpuHard = getrlimit(RLIMIT_CPU, &current) == 0 ? current.rlim_max : RLIM_INFINITY;
  setup.cpu = {std::min<rlim_t>(setup.seconds, cpuHard), std::min<rlim_t>(setup.seconds + 1, cpuHard)};
  setup.pageSize = sysconf(_SC_PAGESIZE);
  return setup;
}

// The child's address space in bytes, from the first field of /proc/self/statm (in pages);
// nothing when it cannot be read.
std::optional<rlim_t> AddressSpaceInUse(long pageSize) {
  const UniqueFd statm(open("/proc/self/statm", O_RDONLY | O_CLOEXEC));
  if (statm.get() < 0 || pageSize <= 0) return std::nullopt;
  char text[64];
  ssize_t got = 0;
  do {
    got = read(statm.get(), text, sizeof text);
  } while (got < 0 && errno == EINTR);
  rlim_t pages = 0;
  ssize_t digits = 0;
  while (digits < got && text[digits] >= '0' && text[digits] <= '9') {
    pages = pages * 10 + static_cast<rlim_t>(text[digits] - '0');
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  return pages * static_cast<rlim_t>(pageSize);
}

// Under AddressSanitizer the process already reserves terabytes of shadow memory, so the memory
// limit is an allowance on top of what the child has at its start rather than a fixed size.
bool LimitChild(const ChildSetup& setup) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigset_t limitSignals;
  sigemptyset(&limitSignals);
  sigaddset(&limitSignals, SIGALRM);
  sigaddset(&limitSignals, SIGXCPU);
  // The parent's handlers and signal mask would otherwise decide whether the limits kill.
  if (sigaction(SIGALRM, &byDefault, nullptr) != 0 || sigaction(SIGXCPU, &byDefault, nullptr) != 0 ||
      sigprocmask(SIG_UNBLOCK, &limitSignals, nullptr) != 0) {
    return false;
  }
  alarm(setup.seconds);

  const std::optional<rlim_t> inUse = AddressSpaceInUse(setup.pageSize);
  if (!inUse) return false;
  const rlim_t ceiling = std::min(*inUse + setup.memory, setup.memoryHardLimit);
  const rlimit memory{ceiling, ceiling};
  const rlimit noCore{0, 0};  // a crash dumps no core of a possibly huge address space
  return setrlimit(RLIMIT_AS, &memory) == 0 && setrlimit(RLIMIT_CPU, &setup.cpu) == 0 && setrlimit(RLIMIT_CORE, &noCore) == 0;
}

bool SendAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// The child's side: limits itself, runs the work and sends its answer as a length of 8 bytes,
// then the bytes. It never returns into the caller's code, not even through an exception.
[[noreturn]] void RunChild(const ChildWork& work, const ChildSetup& setup, int answerFd) {
  if (!LimitChild(setup)) _exit(kChildFailed);
  std::vector<std::uint8_t> answer;
  try {
    answer = work();
  } catch (...) {
    _exit(kChildFailed);
  }
  const std::uint64_t length = answer.size();
  const bool sent = SendAll(answerFd, &length, sizeof length) && SendAll(answerFd, answer.data(), answer.size());
  _exit(sent ? 0 : kChildFailed);
}

// Reads exactly `size` bytes; false at the end of the pipe, on an error or at the deadline.
bool ReceiveExactly(int fd, void* into, std::size_t size, Clock::time_point deadline) {
  auto* bytes = static_cast<std::uint8_t*>(into);
  while (size > 0) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd ready{fd, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(left));
    if (polled == 0 || (polled < 0 && errno == EINTR)) continue;
    if (polled < 0) return false;
    const ssize_t got = read(fd, bytes, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

// The answer is taken as soon as it is complete rather than at the end of the pipe, which a
// process forked meanwhile by another thread may keep open.
std::optional<std::vector<std::uint8_t>> ReceiveAnswer(int fd, std::size_t maxAnswer, Clock::time_point deadline) {
  std::uint64_t length = 0;
  if (!ReceiveExactly(fd, &length, sizeof length, deadline) || length > maxAnswer) return std::nullopt;
  std::vector<std::uint8_t> answer(static_cast<std::size_t>(length));
  if (!ReceiveExactly(fd, answer.data(), answer.size(), deadline)) return std::nullopt;
  return answer;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> RunInLimitedChild(const ChildWork& work, const ChildLimits& limits) {
  const ChildSetup setup = PrepareChild(limits);
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  UniqueFd readEnd(ends[0]);
  UniqueFd writeEnd(ends[1]);

  const auto deadline = Clock::now() + std::chrono::seconds(setup.seconds) + kParentGrace;
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    readEnd.Reset();
    RunChild(work, setup, writeEnd.get());
  }
  ChildProcess child(pid);
  writeEnd.Reset();

  std::optional<std::vector<std::uint8_t>> answer = ReceiveAnswer(readEnd.get(), limits.maxAnswer, deadline);
  if (!answer) child.Kill();
  const std::optional<int> status = child.Wait();
  if (!answer || !status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return std::nullopt;
  return answer;
}

}  // namespace rf
