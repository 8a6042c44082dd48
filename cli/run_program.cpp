// runeface-cli: the core operations without windows, for scripts, demos and benchmarks. The
// entry points that hand over the system's arguments are main_posix.cpp and win32/main.cpp.
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/console_output.h"
#include "cli/messages.h"
#include "cli/run_program.h"
#include "cli/usage_text.h"
#include "look/random_generator.h"
#include "platform/program_folder.h"
#include "platform/stop_request.h"
#include "platform/ui_language.h"
#include "runeface_version.h"

namespace {

int RunArguments(const std::vector<std::string>& arguments, const rf::cli::Streams& streams) {
  const auto parsed = rf::cli::ParseCommandLine(arguments);
  if (!parsed.options) {
    rf::cli::Error(streams, parsed.error);
    rf::cli::Print(streams.err, std::string(rf::cli::msg::kTryHelp.In(streams.language)) + "\n");
    return rf::cli::kExitUsage;
  }
  const auto printed = [&](const std::string& text) {
    const std::error_code error = rf::cli::Print(streams.out, text);
    if (!error) return rf::cli::kExitDone;
    rf::cli::Error(streams, rf::cli::StandardOutputNotWritten(error));
    return rf::cli::kExitFailure;
  };
  switch (parsed.options->command) {
    case rf::cli::Command::Help:
      return printed(rf::cli::UsageText(parsed.options->helpFor, streams.language));
    case rf::cli::Command::Version:
      return printed(std::string("runeface-cli ") + RUNEFACE_VERSION + "\n");
    default:
      break;
  }
  rf::ProgramRandom().Seed(static_cast<std::uint32_t>(std::time(nullptr)));
  return rf::cli::RunCommand(*parsed.options, rf::RunningProgramFolder(), streams);
}

// What went to the standard output is the command's result: when any of it could not be written,
// now or when the stream is flushed and closed, the run failed. A run that failed already has
// told its failure (a picture for the standard output tells that one itself).
int WithStandardOutputClosed(int status, const rf::cli::Streams& streams) {
  errno = 0;
  bool failed = std::fflush(stdout) != 0;
  int cause = failed ? errno : 0;
  failed = std::ferror(stdout) != 0 || failed;
  errno = 0;
  if (std::fclose(stdout) != 0 && !failed) {
    failed = true;
    cause = errno;
  }
  if (!failed || status == rf::cli::kExitFailure) return failed ? rf::cli::kExitFailure : status;
  const std::error_code error(cause != 0 ? cause : EIO, std::generic_category());
  rf::cli::Error(streams, rf::cli::StandardOutputNotWritten(error));
  return rf::cli::kExitFailure;
}

}  // namespace

int rf::cli::RunProgram(const std::vector<std::string>& arguments) {
  // The user's language is asked of the system once; everything after is told it.
  const Streams streams{stdout, stderr, stdin, UserInterfaceLanguage()};
  const int status = WithStandardOutputClosed(RunArguments(arguments, streams), streams);
  rf::StoppedSafely();
  return status;
}
