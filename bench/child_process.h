#pragma once
// A program run to its end as a child process, timed from its start to its end.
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
  std::vector<std::string> arguments;                        // the program first
  std::vector<std::pair<std::string, std::string>> environment;  // set for it, on top of ours
};

// Runs `program`; its output goes to `log`.
ChildRun Run(const Program& program, const std::filesystem::path& log);

}  // namespace bench
