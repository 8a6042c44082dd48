#pragma once
// The text of runeface-cli --help, written from the command and option tables in the user's
// language, every line of it within 80 columns.
#include <optional>
#include <string>

#include "cli/cli_options.h"
#include "platform/ui_language.h"

namespace rf::cli {

// The whole program's help, or with a command that command's alone: its synopsis and its options.
std::string UsageText(std::optional<Command> command, UiLanguage language);

}  // namespace rf::cli
