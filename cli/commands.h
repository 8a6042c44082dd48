#pragma once
// The subcommands of runeface-cli, on the same core as the windows.
#include <cstdio>

#include "cli/cli_options.h"

namespace rf::cli {

enum ExitStatus : int {
  kExitDone = 0,
  kExitFailure = 1,
  kExitUsage = 2,
  kExitSomeNotApplied = 3,
};

struct Streams {
  std::FILE* out;
  std::FILE* err;
  std::FILE* in = stdin;  // read for --subset -
};

// Runs a parsed command; `programFolder` is where the embedded-font module is looked for first.
int RunCommand(const CliOptions& options, const std::filesystem::path& programFolder, Streams streams);

}  // namespace rf::cli
