#pragma once
// The subcommands of runeface-cli, on the same core as the windows.
#include <cstdio>
#include <string>
#include <system_error>

#include "cli/cli_options.h"
#include "cli/console.h"
#include "cli/phrase.h"

namespace rf::cli {

enum ExitStatus : int {
  kExitDone = 0,
  kExitFailure = 1,
  kExitUsage = 2,
  kExitSomeNotApplied = 3,
};

// The error when the standard output could not be written, for the reason given.
Said StandardOutputNotWritten(const std::error_code& reason);

// Runs a parsed command; `programFolder` is where the embedded-font module is looked for first.
int RunCommand(const CliOptions& options, const std::filesystem::path& programFolder, Streams streams);

}  // namespace rf::cli
