#pragma once
// The commands and options of runeface-cli as declared tables: the parser reads the command line
// by them and the usage text is written from them, so that the two cannot drift apart.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "cli/cli_options.h"

namespace rf::cli {

// The commands an option belongs to.
class CommandSet {
 public:
  constexpr CommandSet(std::initializer_list<Command> commands) {
    for (const Command command : commands) bits_ |= Bit(command);
  }
  constexpr bool Contains(Command command) const { return (bits_ & Bit(command)) != 0; }
  constexpr bool operator==(const CommandSet&) const = default;

 private:
  static constexpr unsigned Bit(Command command) { return 1u << static_cast<unsigned>(command); }
  unsigned bits_ = 0;
};

// What an option sets, and how its argument is read. The first three take no argument.
struct SetFlag {
  bool CliOptions::*field;
};
struct SetAnswer {
  std::optional<bool> CliOptions::*field;
  bool value;
};
struct SwitchCommand {  // --help and --version: wherever they stand, they replace the command
  Command command;
};
enum class TextRule { Any, NotEmpty, SixHexDigits };
struct SetText {
  std::optional<std::string> CliOptions::*field;
  TextRule rule = TextRule::Any;
};
struct SetPath {
  std::optional<std::filesystem::path> CliOptions::*field;
};
struct SetNumber {
  std::optional<int> CliOptions::*field;
  int min;
  int max;
};
struct Choice {
  std::string_view name;
  int value;
};
struct SetChoice {
  std::optional<int> CliOptions::*field;
  std::span<const Choice> choices;
};
struct SetSize {  // WIDTHxHEIGHT, each from min to max
  int CliOptions::*width;
  int CliOptions::*height;
  int min;
  int max;
};
using OptionTarget = std::variant<SetFlag, SetAnswer, SwitchCommand, SetText, SetPath, SetNumber, SetChoice, SetSize>;

struct OptionRow {
  std::string_view heading = {};   // the usage text's group of options that this one opens or continues
  std::string_view name = {};      // "--size"
  std::string_view alias = {};     // another spelling, or empty
  std::string_view argument = {};  // how the usage text names the argument; a choice lists its names
  OptionTarget target = {};
  CommandSet commands = {};
  std::string_view defaultValue = {};  // read as if given before the command line; empty when none
  // The default that the usage text names where the program starts from a value of its own,
  // as the windows do, rather than from one read from this table.
  std::string_view shownDefault = {};
  std::string_view help = {};     // a '\n' starts a continuation line
  std::string_view missing = {};  // the usage error when the argument is missing
  std::string_view refused = {};  // the usage error when the argument is refused; empty: `missing`
};

struct CommandRow {
  std::string_view name;
  Command command;
  std::string_view synopsis;  // what follows the name: the account and options it takes
  std::string_view help;      // a '\n' starts a continuation line
};

// An exit status and what it means for the commands that can return it; a status that means
// something else for other commands has a row for those too.
struct ExitRow {
  int status;
  CommandSet commands;  // Help and Version stand for --help and --version
  std::string_view help;
};

std::span<const OptionRow> OptionTable();
std::span<const CommandRow> CommandTable();
std::span<const ExitRow> ExitTable();
// The row of a command of the table; null for --help and --version.
const CommandRow* CommandRowOf(Command command);

// Whether the option is followed by an argument.
bool TakesArgument(const OptionRow& option);
// The argument as the usage text shows it: the declared name, or a choice's names joined by '|'.
std::string ArgumentName(const OptionRow& option);

}  // namespace rf::cli
