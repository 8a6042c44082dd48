#pragma once
// The text of runeface-cli --help, written from the command and option tables.
#include <optional>
#include <string>

#include "cli/cli_options.h"

namespace rf::cli {

// The whole program's help, or with a command that command's alone: its synopsis and its options.
std::string UsageText(std::optional<Command> command = std::nullopt);

}  // namespace rf::cli
