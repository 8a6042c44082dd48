/*
 * Runs a program in a forked child, timing it with the steady clock and taking its peak memory
 * from wait4. StartLauncher forks a process that loops in Launch, reading a request from one pipe
 * and answering with a ChildRun on the other. Run writes the request and blocks until the answer
 * comes, so programs run one at a time. While `requests` is still -1, Run starts the child from
 * the calling process instead.
 */
#include "bench/child_process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>

namespace bench {

namespace {

// A request is a list of strings: the log, the count of arguments, the arguments, then the
// environment's names and values; each string its size, then its bytes.
bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    // A pipe may take only part of the bytes, so the loop goes on from where the last write
    // stopped.
    const ssize_t put = write(fd, bytes, size);
    if (put <= 0) return false;
    bytes += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

bool ReadAll(int fd, void* data, std::size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t got = read(fd, bytes, size);
    // 0 means that the other end was closed; inside a value that is a failure too.
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool WriteString(int fd, const std::string& text) {
  const std::uint64_t size = text.size();
  return WriteAll(fd, &size, sizeof size) && WriteAll(fd, text.data(), text.size());
}

bool ReadString(int fd, std::string& text) {
  std::uint64_t size = 0;
  if (!ReadAll(fd, &size, sizeof size)) return false;
  text.resize(size);
  return ReadAll(fd, text.data(), size);
}

ChildRun RunHere(const std::vector<std::string>& arguments, const std::vector<std::pair<std::string, std::string>>& environment,
                 const std::string& log) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // The descriptor itself closes on exec, but the copies dup2 makes do not carry that flag, so the
  // program keeps its output.
  const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (output >= 0) {
      dup2(output, STDOUT_FILENO);
      dup2(output, STDERR_FILENO);
    }
    // Set after the fork, so the caller's own environment stays as it was.
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit leaves alone the stdio buffers copied from the parent,
    // which exit would write out a second time.
    _exit(127);
  }
  ChildRun run;
  int status = 0;
  rusage usage{};
  if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
    run.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.peakKilobytes = usage.ru_maxrss;
    // A child ended by a signal has no exit status and gives -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  if (output >= 0) close(output);
  return run;
}

// The launcher's ends of the pipes, as the benchmark sees them.
int requests = -1;
int answers = -1;

[[noreturn]] void Launch(int in, int out) {
  for (;;) {
    std::string log, count;
    // The pipe ending between requests means that the benchmark is gone, which is the launcher's
    // normal end; ending within a request is an error.
    if (!ReadString(in, log) || !ReadString(in, count)) _exit(0);
    std::vector<std::string> arguments(std::strtoul(count.c_str(), nullptr, 10));
    for (std::string& argument : arguments) {
      if (!ReadString(in, argument)) _exit(1);
    }
    std::string names;
    if (!ReadString(in, names)) _exit(1);
    std::vector<std::pair<std::string, std::string>> environment(std::strtoul(names.c_str(), nullptr, 10));
    for (auto& [name, value] : environment) {
      if (!ReadString(in, name) || !ReadString(in, value)) _exit(1);
    }
    const ChildRun run = RunHere(arguments, environment, log);
    if (!WriteAll(out, &run, sizeof run)) _exit(1);
  }
}

}  // namespace

bool StartLauncher() {
  int toLauncher[2], fromLauncher[2];
  // Without close-on-exec a program left running would hold the answer pipe open, and Run could
  // wait forever for a launcher that had died.
  if (pipe2(toLauncher, O_CLOEXEC) != 0 || pipe2(fromLauncher, O_CLOEXEC) != 0) return false;
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // While the launcher held this end itself, its read would never see the pipe end, and it would
    // outlive the benchmark.
    close(toLauncher[1]);
    close(fromLauncher[0]);
    Launch(toLauncher[0], fromLauncher[1]);
  }
  close(toLauncher[0]);
  close(fromLauncher[1]);
  requests = toLauncher[1];
  answers = fromLauncher[0];
  return true;
}

ChildRun Run(const Program& program, const std::filesystem::path& log) {
  if (requests < 0) return RunHere(program.arguments, program.environment, log.string());
  bool sent = WriteString(requests, log.string()) && WriteString(requests, std::to_string(program.arguments.size()));
  for (const std::string& argument : program.arguments) sent = sent && WriteString(requests, argument);
  sent = sent && WriteString(requests, std::to_string(program.environment.size()));
  for (const auto& [name, value] : program.environment)
    sent = sent && WriteString(requests, name) && WriteString(requests, value);
  ChildRun run;
  // The default ChildRun has status -1, so a lost launcher looks like a failed program.
  if (!sent || !ReadAll(answers, &run, sizeof run)) return ChildRun{};
  return run;
}

}  // namespace bench
