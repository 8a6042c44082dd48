#pragma once
// The commands and options of runeface-cli as declared tables, each text in English and Korean
// side by side: the parser reads the command line by them, and the usage text and the shell
// completion are written from them, so that none of them can drift apart.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "cli/cli_options.h"
#include "cli/phrase.h"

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
enum class TextRule { Any, NotEmpty };
struct SetText {
  std::optional<std::u16string> CliOptions::*field;
  TextRule rule = TextRule::Any;
};
struct SetColour {  // RRGGBB or #RRGGBB
  std::optional<gdi::COLORREF> CliOptions::*field;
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
using OptionTarget = std::variant<SetFlag, SetAnswer, SwitchCommand, SetText, SetColour, SetPath, SetNumber, SetChoice, SetSize>;

// What the shell completion offers for an option's argument: the names of a choice or the
// numbers of a short range, files, folders, PNG files or the faces that the program knows.
enum class Completion { kValues, kFiles, kFolders, kPngFiles, kFaces, kFacesOrNone };

struct OptionRow {
  Phrase heading = {};          // the usage text's group of options that this one opens or continues
  std::string_view name = {};   // "--size"
  std::string_view alias = {};  // another spelling, or empty
  Phrase argument = {};         // how the usage text names the argument; a choice lists its names
  OptionTarget target = {};
  CommandSet commands = {};
  std::string_view defaultValue = {};  // read as if given before the command line; empty when none
  // The default that the usage text names where the program starts from a value of its own,
  // as the windows do, rather than from one read from this table.
  std::string_view shownDefault = {};
  Phrase help = {};     // one paragraph, wrapped to the terminal's columns
  Phrase missing = {};  // the usage error when the argument is missing
  Phrase refused = {};  // the usage error when the argument is refused; empty: `missing`
  Completion completion = Completion::kValues;
};

// The group of the options that name the account.
inline constexpr Phrase kAccountHeading = {"ACCOUNT", "계정"};

struct CommandRow {
  std::string_view name;
  Command command;
  Phrase synopsis;  // what follows the name: the account and options it takes
  Phrase help;
};

// An exit status and what it means for the commands that can return it; a status that means
// something else for other commands has a row for those too.
struct ExitRow {
  int status;
  CommandSet commands;  // Help and Version stand for --help and --version
  Phrase help;
};

std::span<const OptionRow> OptionTable();
std::span<const CommandRow> CommandTable();
std::span<const ExitRow> ExitTable();
// The row of a command of the table; null for --help and --version.
const CommandRow* CommandRowOf(Command command);

// Whether the option is followed by an argument.
bool TakesArgument(const OptionRow& option);
// The argument as the usage text shows it: the declared name, or a choice's names joined by '|'.
std::string ArgumentName(const OptionRow& option, UiLanguage language);

}  // namespace rf::cli
