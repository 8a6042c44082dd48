// The usage text and the parser agree: --help shows every option of the table and only those,
// and each option is read into its declared field by every command it belongs to.
#include "cli/option_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/usage_text.h"

namespace rf::cli {
namespace {

constexpr Command kCommands[] = {Command::Apply, Command::Remove, Command::Check, Command::Preview, Command::Faces};

std::string NameOf(Command command) {
  for (const CommandRow& row : CommandTable()) {
    if (row.command == command) return std::string(row.name);
  }
  return "?";
}

// The option names that a usage text shows, in its option lines and its help texts alike.
std::set<std::string> OptionNamesIn(const std::string& usage) {
  std::set<std::string> shown;
  const std::regex optionName(R"((?:^|[^A-Za-z0-9-])(--?[a-z][a-z-]*))");
  for (auto it = std::sregex_iterator(usage.begin(), usage.end(), optionName); it != std::sregex_iterator(); ++it) {
    shown.insert((*it)[1]);
  }
  return shown;
}

TEST(OptionTable, TheUsageTextShowsEveryOptionAndNoOther) {
  const std::string usage = UsageText();
  std::set<std::string> declared;
  for (const OptionRow& option : OptionTable()) {
    declared.emplace(option.name);
    if (!option.alias.empty()) declared.emplace(option.alias);
    // Each option's own line: its name with its argument, and its help.
    const std::string lead = std::string(option.name) + (TakesArgument(option) ? " " + ArgumentName(option) : "");
    EXPECT_NE(usage.find(lead), std::string::npos) << lead;
    EXPECT_NE(usage.find(option.help.substr(0, option.help.find('\n'))), std::string::npos) << option.name;
    for (const std::string_view value : {option.defaultValue, option.shownDefault}) {
      if (!value.empty()) {
        EXPECT_NE(usage.find("default: " + std::string(value)), std::string::npos) << option.name;
      }
    }
  }
  EXPECT_EQ(OptionNamesIn(usage), declared);
  for (const CommandRow& command : CommandTable()) {
    EXPECT_NE(usage.find("  " + std::string(command.name) + " "), std::string::npos) << command.name;
  }
}

// "COMMAND --help": the command's synopsis and its own options, each with its line, and no other
// option (a help text may name one that it works with).
TEST(OptionTable, EachCommandsUsageTextShowsItsOwnOptions) {
  for (const CommandRow& command : CommandTable()) {
    const std::string usage = UsageText(command.command);
    EXPECT_TRUE(usage.starts_with("usage: runeface-cli " + std::string(command.name))) << usage;
    EXPECT_NE(usage.find(command.help.substr(0, command.help.find('\n'))), std::string::npos) << command.name;
    for (const OptionRow& option : OptionTable()) {
      const std::string line = "  " + std::string(option.name) + (TakesArgument(option) ? " " + ArgumentName(option) : "");
      EXPECT_EQ(usage.find(line) != std::string::npos, option.commands.Contains(command.command))
          << command.name << " " << option.name;
    }
  }
  EXPECT_EQ(OptionNamesIn(UsageText(Command::Remove)), (std::set<std::string>{"--id", "--folder", "--help", "-h", "--version"}));
  EXPECT_EQ(OptionNamesIn(UsageText(Command::Faces)), (std::set<std::string>{"--face", "--help", "-h", "--version"}));
}

TEST(OptionTable, TheUsageTextKeepsItsColumns) {
  const std::string usage = UsageText();
  for (const char* line : {
         "\n  remove  ACCOUNT                  delete the generated pictures and their items\n",
             "\n  check   ACCOUNT (--yes | --no)   back up other one-character emoticons (--yes) or not\n",
#if defined(_WIN32)
             // No Wine prefix and no web fonts on Windows.
             "\nACCOUNT:  --id ID          the account of a messenger id that has signed in on this computer,\n"
             "                           found where the messenger keeps it (under %LOCALAPPDATA%)\n",
             "\n          --font-file PATH .ttf, .otf, a collection (.ttc, .otc) (its first face unless --face\n"
             "                           names another), or an embedded web font such as .eot\n"
             "                           (a size in its name is its size: title14.eot is 14 points)\n",
#else
           "\nACCOUNT:  --id ID          the account of a messenger id, found in the Wine prefix ($WINEPREFIX)\n",
           "\n          --font-file PATH .ttf, .otf, a collection (.ttc, .otc), .woff, .woff2 (its first face\n"
           "                           unless --face names another), or an embedded web font such as .eot\n"
           "                           (a size in its name is its size: title14.eot is 14 points)\n",
#endif
             "\n          --size PX        the font size in pixels (5 to 27; default: 12)\n",
             "\n          --smoothing default|none|standard|cleartype|cleartype-natural\n"
             "                           how the edges of the characters are smoothed (default: default)\n",
             "\nCOLOUR:   --colour RRGGBB  one colour for every character, RRGGBB or #RRGGBB (default: FF288A; also --color)\n",
             "\n          --preview-size WxH\n"
             "                           the size of the preview in pixels (3 to 4096 each; default: 247x48)\n",
             // A help of several lines has its notes on a line of their own.
             "                           command lists them); with --font-file, one of the file's faces\n"
             "                           (default: 굴림)\n",
             "\n          --help           this text (also -h)\n",
       }) {
    EXPECT_NE(usage.find(line), std::string::npos) << line;
  }
#if defined(_WIN32)
  for (const char* absent : {"Wine", "WINEPREFIX", "woff"}) EXPECT_EQ(usage.find(absent), std::string::npos) << absent;
#endif
  EXPECT_TRUE(usage.starts_with("usage: runeface-cli COMMAND ACCOUNT [OPTIONS]\n"));
  EXPECT_TRUE(
      usage.ends_with("\nexit status:\n"
                      "  0    done\n"
                      "  1    a failure, told on the standard error\n"
                      "  2    a usage error\n"
                      "  3    some characters were not applied (apply)\n"
                      "  130  stopped by Ctrl-C before anything changed (apply)\n"))
      << usage;
}

// Each command's help lists the exit statuses that it can return and no other: only Apply stops
// on Ctrl-C or leaves characters out, and faces fails only on its standard output.
TEST(OptionTable, EachCommandsHelpListsTheExitStatusesItCanReturn) {
  struct Case {
    Command command;
    std::string_view statuses;
  };
  const Case cases[] = {
      {Command::Apply,
       "  0    done\n  1    a failure, told on the standard error\n  2    a usage error\n"
       "  3    some characters were not applied\n  130  stopped by Ctrl-C before anything changed\n"},
      {Command::Remove, "  0    done\n  1    a failure, told on the standard error\n  2    a usage error\n"},
      {Command::Check, "  0    done\n  1    a failure, told on the standard error\n  2    a usage error\n"},
      {Command::Preview, "  0    done\n  1    a failure, told on the standard error\n  2    a usage error\n"},
      {Command::Faces, "  0    done\n  1    the standard output could not be written\n  2    a usage error\n"},
  };
  for (const Case& c : cases) {
    const std::string usage = UsageText(c.command);
    EXPECT_TRUE(usage.ends_with("\n\nexit status:\n" + std::string(c.statuses))) << NameOf(c.command) << "\n" << usage;
  }
}

// An argument to try and what the option must then hold, or the error it must give instead.
struct Trial {
  std::optional<std::string> argument;
  std::function<bool(const CliOptions&)> holds;  // null: the argument is refused
};

std::vector<Trial> TrialsOf(const OptionRow& option) {
  std::vector<Trial> trials;
  const OptionTarget& target = option.target;
  if (const auto* flag = std::get_if<SetFlag>(&target)) {
    trials.push_back({std::nullopt, [f = flag->field](const CliOptions& o) { return o.*f; }});
  } else if (const auto* answer = std::get_if<SetAnswer>(&target)) {
    trials.push_back({std::nullopt, [a = *answer](const CliOptions& o) { return o.*a.field == a.value; }});
  } else if (const auto* text = std::get_if<SetText>(&target)) {
    const std::string good = text->rule == TextRule::SixHexDigits ? "A0b1C2" : "some text";
    trials.push_back({good, [f = text->field, good](const CliOptions& o) { return o.*f == good; }});
    if (text->rule == TextRule::NotEmpty) trials.push_back({"", nullptr});
    if (text->rule == TextRule::SixHexDigits) {
      // Also as HTML writes it; the field holds the digits alone.
      trials.push_back({"#" + good, [f = text->field, good](const CliOptions& o) { return o.*f == good; }});
      for (const char* bad : {"A0b1C", "A0b1C2D", "A0b1CG", "", "#", "#A0b1C", "##A0b1C2", "A0b1C2#"})
        trials.push_back({bad, nullptr});
    }
  } else if (const auto* path = std::get_if<SetPath>(&target)) {
    trials.push_back({"some/file.png", [f = path->field](const CliOptions& o) { return o.*f == "some/file.png"; }});
  } else if (const auto* number = std::get_if<SetNumber>(&target)) {
    for (const int n : {number->min, number->max}) {
      trials.push_back({std::to_string(n), [f = number->field, n](const CliOptions& o) { return o.*f == n; }});
    }
    for (const int n : {number->min - 1, number->max + 1}) trials.push_back({std::to_string(n), nullptr});
    trials.push_back({std::to_string(number->min) + "px", nullptr});
  } else if (const auto* choice = std::get_if<SetChoice>(&target)) {
    for (const Choice& c : choice->choices) {
      trials.push_back({std::string(c.name), [f = choice->field, v = c.value](const CliOptions& o) { return o.*f == v; }});
    }
    trials.push_back({"no-such-choice", nullptr});
  } else if (const auto* size = std::get_if<SetSize>(&target)) {
    const auto sized = [s = *size](int w, int h) {
      return [s, w, h](const CliOptions& o) { return o.*s.width == w && o.*s.height == h; };
    };
    trials.push_back({std::to_string(size->min) + "x" + std::to_string(size->max), sized(size->min, size->max)});
    trials.push_back({std::to_string(size->max) + "x" + std::to_string(size->min), sized(size->max, size->min)});
    for (const int n : {size->min - 1, size->max + 1}) {
      trials.push_back({std::to_string(n) + "x" + std::to_string(size->min), nullptr});
      trials.push_back({std::to_string(size->min) + "x" + std::to_string(n), nullptr});
    }
    trials.push_back({std::to_string(size->min), nullptr});
  }
  return trials;
}

// The least that `command` needs besides the option `name` (an answer of check or not) to be a
// complete command line.
std::vector<std::string> Rest(Command command, std::string_view name = {}, bool answers = false) {
  std::vector<std::string> rest;
  if (command == Command::Faces) return rest;
  if (command == Command::Preview) {
    if (name != "--text") rest.insert(rest.end(), {"--text", "t"});
    if (name != "--out") rest.insert(rest.end(), {"--out", "o.png"});
    return rest;
  }
  if (name != "--id" && name != "--folder") rest.insert(rest.end(), {"--folder", "/x"});
  if (command == Command::Check && !answers) rest.push_back("--no");
  return rest;
}

TEST(OptionTable, EachCommandReadsItsOptionsIntoTheirFields) {
  for (const OptionRow& option : OptionTable()) {
    if (std::holds_alternative<SwitchCommand>(option.target)) continue;
    std::vector<std::string_view> spellings = {option.name};
    if (!option.alias.empty()) spellings.push_back(option.alias);
    const std::string refused(option.refused.empty() ? option.missing : option.refused);
    for (const Command command : kCommands) {
      if (!option.commands.Contains(command)) continue;
      for (const std::string_view spelling : spellings) {
        for (const Trial& trial : TrialsOf(option)) {
          const std::string name(spelling);
          // Both "--name value" and "--name=value".
          std::vector<std::vector<std::string>> lines = {{NameOf(command), name}};
          if (trial.argument) {
            lines[0].push_back(*trial.argument);
            lines.push_back({NameOf(command), name + "=" + *trial.argument});
          }
          for (auto& line : lines) {
            const auto rest = Rest(command, option.name, std::holds_alternative<SetAnswer>(option.target));
            line.insert(line.end(), rest.begin(), rest.end());
            const ParseResult parsed = ParseCommandLine(line);
            const std::string what = NameOf(command) + " " + name + " " + trial.argument.value_or("");
            if (!trial.holds) {
              EXPECT_FALSE(parsed.options) << what;
              EXPECT_EQ(parsed.error, refused) << what;
            } else {
              ASSERT_TRUE(parsed.options) << what << ": " << parsed.error;
              EXPECT_EQ(parsed.options->command, command) << what;
              EXPECT_TRUE(trial.holds(*parsed.options)) << what;
            }
          }
        }
        if (TakesArgument(option)) {
          const ParseResult bare = ParseCommandLine({NameOf(command), std::string(spelling)});
          EXPECT_EQ(bare.error, option.missing) << spelling;
        }
      }
    }
  }
}

TEST(OptionTable, HelpAndVersionStandAnywhere) {
  for (const OptionRow& option : OptionTable()) {
    const auto* switchTo = std::get_if<SwitchCommand>(&option.target);
    if (switchTo == nullptr) continue;
    std::vector<std::string_view> spellings = {option.name};
    if (!option.alias.empty()) spellings.push_back(option.alias);
    for (const std::string_view spelling : spellings) {
      const std::string name(spelling);
      std::vector<std::vector<std::string>> lines = {{name}, {name, "--unknown"}};
      for (const Command command : kCommands) lines.push_back({NameOf(command), name, "--unknown"});
      for (const auto& line : lines) {
        const ParseResult parsed = ParseCommandLine(line);
        ASSERT_TRUE(parsed.options) << line[0] << " " << name << ": " << parsed.error;
        EXPECT_EQ(parsed.options->command, switchTo->command) << line[0] << " " << name;
        // After a command, the help is that command's.
        const auto command =
            std::ranges::find(CommandTable(), line[0], [](const CommandRow& row) { return std::string(row.name); });
        const bool forCommand = switchTo->command == Command::Help && command != CommandTable().end();
        EXPECT_EQ(parsed.options->helpFor, forCommand ? std::optional(command->command) : std::nullopt) << line[0] << " " << name;
      }
    }
  }
}

TEST(OptionTable, NamesEveryCommand) {
  std::set<Command> named;
  for (const CommandRow& command : CommandTable()) {
    named.insert(command.command);
    std::vector<std::string> line = {std::string(command.name)};
    const auto rest = Rest(command.command);
    line.insert(line.end(), rest.begin(), rest.end());
    const ParseResult parsed = ParseCommandLine(line);
    ASSERT_TRUE(parsed.options) << command.name << ": " << parsed.error;
    EXPECT_EQ(parsed.options->command, command.command) << command.name;
  }
  EXPECT_EQ(named, std::set<Command>(std::begin(kCommands), std::end(kCommands)));
}

}  // namespace
}  // namespace rf::cli
