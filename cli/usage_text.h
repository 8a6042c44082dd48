#pragma once
// The text of runeface-cli --help, written from the command and option tables in the user's
// language, every line of it within 80 columns.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_options.h"
#include "cli/option_table.h"
#include "platform/ui_language.h"

namespace rf::cli {

// The whole program's help, or with a command that command's alone: its synopsis and its options.
std::string UsageText(std::optional<Command> command, UiLanguage language);

// An option's help with what its declaration adds (its bounds, its default, its other spelling),
// as one line.
std::string OptionHelp(const OptionRow& option, UiLanguage language);

// The exit statuses that `command` can return with what each means; for the whole program (null)
// each status once, with the commands that return it when not every command can.
std::vector<std::pair<int, Said>> ExitStatusesOf(const CommandRow* command);

}  // namespace rf::cli
