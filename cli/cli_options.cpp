#include "cli/cli_options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "cli/option_table.h"
#include "font/font_file_kind.h"
#include "platform/text.h"

namespace rf::cli {

namespace {

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// RRGGBB, as HTML and most programs also write it: "#RRGGBB".
std::optional<std::string> SixHexDigits(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) return std::nullopt;
  return std::string(text);
}

const OptionRow* FindOption(std::string_view name) {
  const auto options = OptionTable();
  const auto found = std::ranges::find_if(options, [&](const OptionRow& o) { return o.name == name || (!o.alias.empty() && o.alias == name); });
  return found == options.end() ? nullptr : &*found;
}

// Stores an option without an argument.
void Set(const OptionRow& option, CliOptions& options) {
  if (const auto* flag = std::get_if<SetFlag>(&option.target)) options.*flag->field = true;
  if (const auto* answer = std::get_if<SetAnswer>(&option.target)) options.*answer->field = answer->value;
}

// Stores an option's argument in its field; false when the argument is refused.
bool Store(const OptionRow& option, const std::string& value, CliOptions& options) {
  if (const auto* text = std::get_if<SetText>(&option.target)) {
    if (text->rule == TextRule::NotEmpty && value.empty()) return false;
    if (text->rule == TextRule::SixHexDigits) {
      const auto digits = SixHexDigits(value);
      if (!digits) return false;
      options.*text->field = *digits;
      return true;
    }
    options.*text->field = value;
    return true;
  }
  if (const auto* path = std::get_if<SetPath>(&option.target)) {
    options.*path->field = Utf16ToPath(Utf8ToUtf16(value));  // arguments are UTF-8 on every system
    return true;
  }
  if (const auto* number = std::get_if<SetNumber>(&option.target)) {
    const auto n = ParseInt(value);
    if (!n || *n < number->min || *n > number->max) return false;
    options.*number->field = *n;
    return true;
  }
  if (const auto* choice = std::get_if<SetChoice>(&option.target)) {
    const auto found = std::ranges::find(choice->choices, value, &Choice::name);
    if (found == choice->choices.end()) return false;
    options.*choice->field = found->value;
    return true;
  }
  if (const auto* size = std::get_if<SetSize>(&option.target)) {
    const auto x = value.find('x');
    if (x == std::string::npos) return false;
    const auto w = ParseInt(std::string_view(value).substr(0, x));
    const auto h = ParseInt(std::string_view(value).substr(x + 1));
    if (!w || !h || std::min(*w, *h) < size->min || std::max(*w, *h) > size->max) return false;
    options.*size->width = *w;
    options.*size->height = *h;
    return true;
  }
  return false;
}

// The error for an option that the command does not take, or a name that no option has.
std::string NotTaken(const OptionRow* option, const std::string& name, Command command) {
  // The answers say where they belong, an account that it is not wanted; the commands without a
  // font say that any other option is not theirs; the drawing commands know nothing of the
  // options they do not take.
  if (option != nullptr && option->commands == CommandSet{Command::Check}) return name + " belongs to the check command";
  if (option != nullptr && option->heading == "ACCOUNT") {
    const CommandRow* row = CommandRowOf(command);
    return std::string(row != nullptr ? row->name : "this command") + " needs no account";
  }
  if (command == Command::Remove || command == Command::Check || command == Command::Faces) {
    return "option '" + name + "' does not belong to this command";
  }
  return "unknown option '" + name + "'";
}

// The rules between options, once every option is read; an empty text when they hold.
std::string CombinationError(const CliOptions& options) {
  if (options.face && options.fontFile && FontFileKindOf(*options.fontFile) == FontFileKind::Embedded) {
    return "--face picks a face of a " + FaceFileExtensions() + " file, not of an embedded font";
  }
  if (options.command == Command::Faces) return {};
  if (options.command == Command::Preview) {
    if (!options.text || !options.out) return "preview needs --text and --out";
    return {};
  }
  if (options.id.has_value() == options.folder.has_value()) return "give the account with either --id or --folder";
  if (options.colour && options.palette) return "--colour and --palette exclude each other";
  if (options.subset && options.add && IsStandardStream(*options.subset) && IsStandardStream(*options.add)) {
    return "--subset and --add cannot both read the standard input";
  }
  if (options.command == Command::Check && !options.answerYes) return "check needs --yes or --no";
  return {};
}

ParseResult Failure(std::string error) { return ParseResult{std::nullopt, std::move(error)}; }
ParseResult Success(const CliOptions& options) { return ParseResult{options, {}}; }

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return Failure("no command given");
  CliOptions options;

  // --help and --version may stand in place of the command.
  if (const OptionRow* first = FindOption(arguments[0])) {
    if (const auto* switchTo = std::get_if<SwitchCommand>(&first->target)) {
      options.command = switchTo->command;
      return Success(options);
    }
  }
  const auto commands = CommandTable();
  const auto command = std::ranges::find(commands, arguments[0], &CommandRow::name);
  if (command == commands.end()) return Failure("unknown command '" + arguments[0] + "'");
  options.command = command->command;

  for (const OptionRow& option : OptionTable()) {
    if (!option.defaultValue.empty() && option.commands.Contains(options.command)) {
      Store(option, std::string(option.defaultValue), options);
    }
  }

  for (std::size_t i = 1; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> inlineValue;  // --name=value
    if (const auto equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
      inlineValue = name.substr(equals + 1);
      name.resize(equals);
    }
    const OptionRow* option = FindOption(name);
    if (option == nullptr || !option->commands.Contains(options.command)) return Failure(NotTaken(option, name, options.command));

    if (const auto* switchTo = std::get_if<SwitchCommand>(&option->target)) {
      // After a command, --help is that command's.
      if (switchTo->command == Command::Help) options.helpFor = options.command;
      options.command = switchTo->command;
      return Success(options);
    }
    if (!TakesArgument(*option)) {
      if (inlineValue) return Failure(name + " takes no value");
      Set(*option, options);
      continue;
    }
    std::optional<std::string> value = inlineValue;
    if (!value && i + 1 < arguments.size()) value = arguments[++i];
    if (!value) return Failure(std::string(option->missing));
    if (!Store(*option, *value, options)) return Failure(std::string(option->refused.empty() ? option->missing : option->refused));
  }

  if (std::string error = CombinationError(options); !error.empty()) return Failure(std::move(error));
  return Success(options);
}

}  // namespace rf::cli
