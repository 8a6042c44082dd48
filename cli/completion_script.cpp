/*
 * Writes the bash completion script from the same option and command tables that the parser reads.
 * CompletionScript sorts the options that take an argument into groups completed alike, and Arm
 * turns each group into one arm of a `case` on the previous word. Those arms return, so the rest
 * of the script is reached only when no such argument is being typed: it offers the commands at
 * the first word, and after that the options of the command typed.
 */
#include "cli/completion_script.h"

#include <map>
#include <string_view>
#include <vector>

#include "cli/option_table.h"

namespace rf::cli {

namespace {

// Leaves the `case` open for the arms that CompletionScript adds. _init_completion belongs to the
// bash-completion package and fills the four local variables.
constexpr std::string_view kOpening =
    R"bash(# bash completion for runeface-cli, written by its build from the program's option table.
_runeface_cli() {
  local cur prev words cword
  _init_completion || return

  case $prev in
)bash";

// What each kind of argument is completed with.
constexpr std::string_view kFiles = "      _filedir\n";
constexpr std::string_view kFolders = "      _filedir -d\n";
constexpr std::string_view kPngFiles = "      _filedir png\n";
// The script asks the program itself for the faces at each completion, and `cut` keeps the first
// column of the listing. With IFS set to a newline a name with blanks stays one word; the last
// line then puts a backslash before each blank, so that the shell reads the completed name as one
// argument.
constexpr std::string_view kFaces = R"bash(      # One face a line, some with blanks in their names ("맑은 고딕").
      local IFS=$'\n'
      COMPREPLY=($(compgen -W "$("${words[0]}" faces 2>/dev/null | cut -f1)" -- "$cur"))
      COMPREPLY=("${COMPREPLY[@]// /\\ }")
)bash";
// "none" is joined by a newline, the one separator under this IFS.
constexpr std::string_view kFacesOrNone = R"bash(      # One face a line, some with blanks in their names ("맑은 고딕"), or none.
      local IFS=$'\n'
      COMPREPLY=($(compgen -W "$("${words[0]}" faces 2>/dev/null | cut -f1)"$'\n'none -- "$cur"))
      COMPREPLY=("${COMPREPLY[@]// /\\ }")
)bash";

// A range of at most this many numbers is offered whole.
constexpr int kOfferedNumbers = 9;

// Each spelling of the options, as a case pattern.
std::string Pattern(const std::vector<const OptionRow*>& options) {
  std::string pattern;
  std::size_t lineStart = 0;
  for (const OptionRow* option : options) {
    for (const std::string_view spelling : {option->name, option->alias}) {
      if (spelling.empty()) continue;
      if (!pattern.empty()) {
        // The count leaves out the indent and the separator about to be added. The backslash lets
        // the pattern go on in the next line of the script.
        if (pattern.size() - lineStart + spelling.size() > 90) {
          pattern += " | \\\n      ";
          lineStart = pattern.size();
        } else {
          pattern += " | ";
        }
      }
      pattern += spelling;
    }
  }
  return pattern;
}

std::string Arm(const std::vector<const OptionRow*>& options, std::string_view body) {
  // A group without options gets no arm, since an empty pattern is a syntax error in bash.
  if (options.empty()) return {};
  return "    " + Pattern(options) + ")\n" + std::string(body) + "      return\n      ;;\n";
}

std::string Words(const std::vector<std::string>& words) {
  std::string joined;
  // compgen splits the list at blanks, so a word must not contain one.
  for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

// The words offered for an option's argument: a choice's names, a short range's numbers.
std::vector<std::string> ValuesOf(const OptionRow& option) {
  std::vector<std::string> values;
  if (const auto* choice = std::get_if<SetChoice>(&option.target)) {
    for (const Choice& each : choice->choices) values.emplace_back(each.name);
  }
  if (const auto* number = std::get_if<SetNumber>(&option.target)) {
    // The difference is one less than the count: 1 to 9 differs by 8 and is offered, 0 to 9
    // differs by 9, is ten numbers and is not.
    if (number->max - number->min < kOfferedNumbers) {
      for (int n = number->min; n <= number->max; ++n) values.push_back(std::to_string(n));
    }
  }
  return values;
}

}  // namespace

std::string CompletionScript() {
  std::map<Completion, std::vector<const OptionRow*>> byKind;
  // The word list itself is the key, so options with equal lists share an arm.
  std::map<std::vector<std::string>, std::vector<const OptionRow*>> byValues;
  std::vector<const OptionRow*> free;
  for (const OptionRow& option : OptionTable()) {
    if (!TakesArgument(option)) continue;
    if (option.completion != Completion::kValues) {
      byKind[option.completion].push_back(&option);
    } else if (const auto values = ValuesOf(option); !values.empty()) {
      byValues[values].push_back(&option);
    } else {
      free.push_back(&option);
    }
  }
  std::string script(kOpening);
  // Indexing makes an empty group for a kind that no option has, and Arm writes nothing for it.
  script += Arm(byKind[Completion::kFiles], kFiles);
  script += Arm(byKind[Completion::kFolders], kFolders);
  script += Arm(byKind[Completion::kPngFiles], kPngFiles);
  script += Arm(byKind[Completion::kFaces], kFaces);
  script += Arm(byKind[Completion::kFacesOrNone], kFacesOrNone);
  for (const auto& [values, options] : byValues) {
    script += Arm(options, "      COMPREPLY=($(compgen -W \"" + Words(values) + "\" -- \"$cur\"))\n");
  }
  // An argument of any other value: nothing to offer, and no option in its place.
  script += Arm(free, "");
  script += "  esac\n\n";

  // After the program's name, its commands and the options that stand for one.
  std::vector<std::string> first;
  for (const CommandRow& command : CommandTable()) first.emplace_back(command.name);
  for (const OptionRow& option : OptionTable()) {
    if (std::holds_alternative<SwitchCommand>(option.target)) first.emplace_back(option.name);
  }
  script += "  if ((cword == 1)); then\n    COMPREPLY=($(compgen -W \"" + Words(first) + "\" -- \"$cur\"))\n    return\n  fi\n";

  // After a command, its own options.
  script += "  local options\n  case ${words[1]} in\n";
  for (const CommandRow& command : CommandTable()) {
    std::vector<std::string> own;
    for (const OptionRow& option : OptionTable()) {
      if (!option.commands.Contains(command.command)) continue;
      own.emplace_back(option.name);
      if (!option.alias.empty()) own.emplace_back(option.alias);
    }
    // These arms only set `options`; the one compgen after the `esac` offers them.
    script += "    " + std::string(command.name) + ") options=\"" + Words(own) + "\" ;;\n";
  }
  script += "    *) return ;;\n  esac\n";
  script += "  COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n}\ncomplete -F _runeface_cli runeface-cli\n";
  return script;
}

}  // namespace rf::cli
