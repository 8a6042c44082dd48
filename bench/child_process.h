#pragma once
// A program run to its end as a child process, timed from its start to its end. The children are
// started by a small process of their own, forked before the benchmark grows: a child's peak
// memory counts the pages of the process it was forked from.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct ChildRun {
  double milliseconds = 0;
  long peakKilobytes = 0;  // its maximum resident set
  int status = -1;         // its exit status; -1 when it did not end by itself
};

struct Program {
  std::vector<std::string> arguments;                            // the program first
  std::vector<std::pair<std::string, std::string>> environment;  // set for it, on top of ours
};

// Forks the process that starts the children; call first thing. False when it cannot.
bool StartLauncher();

// Runs `program`; its output goes to `log`.
ChildRun Run(const Program& program, const std::filesystem::path& log);

}  // namespace bench
