/*
 * Turns the argument list into a CliOptions, or into the message for the first error met. The
 * command is read first, because it decides which defaults are stored and which options are
 * accepted. Each row of the option table then says, by the type of its target, which field an
 * argument goes to and how it is checked. Rules between options wait until the last argument is
 * read, since options may come in any order. An option that switches the command, such as --help,
 * ends the reading at once and skips those rules.
 */
#include "cli/cli_options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "cli/messages.h"
#include "cli/option_table.h"
#include "font/font_file_kind.h"
#include "look/palette_file.h"
#include "platform/text.h"

namespace rf::cli {

namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12px" leaves `end` short of the text's end and is refused. So are an empty text, a leading "+"
// and a value too large for an int.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// RRGGBB, as HTML and most programs also write it: "#RRGGBB".
std::optional<gdi::COLORREF> SixHexDigits(std::string_view text) {
  // Just one "#" is dropped: "##12345" still has six characters after this, but the second "#" is
  // no hexadecimal digit and is refused.
  if (text.starts_with('#')) text.remove_prefix(1);
  if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) return std::nullopt;
  return static_cast<gdi::COLORREF>(ParseHexColour(Utf8ToUtf16(text)));
}

const OptionRow* FindOption(std::string_view name) {
  const auto options = OptionTable();
  // An empty alias means that the option has none; without that test an empty argument would match
  // the first such row.
  const auto found =
      std::ranges::find_if(options, [&](const OptionRow& o) { return o.name == name || (!o.alias.empty() && o.alias == name); });
  return found == options.end() ? nullptr : &*found;
}

// Stores an option without an argument.
void Set(const OptionRow& option, CliOptions& options) {
  // The row holds a pointer to a member of CliOptions, and -> binds before .*, so this reads
  // options.*(flag->field).
  if (const auto* flag = std::get_if<SetFlag>(&option.target)) options.*flag->field = true;
  if (const auto* answer = std::get_if<SetAnswer>(&option.target)) options.*answer->field = answer->value;
}

// Stores an option's argument in its field; false when the argument is refused.
bool Store(const OptionRow& option, const std::string& value, CliOptions& options) {
  // Arguments are UTF-8 on every system.
  if (const auto* text = std::get_if<SetText>(&option.target)) {
    if (text->rule == TextRule::NotEmpty && value.empty()) return false;
    options.*text->field = Utf8ToUtf16(value);
    return true;
  }
  if (const auto* colour = std::get_if<SetColour>(&option.target)) {
    const auto digits = SixHexDigits(value);
    if (!digits) return false;
    options.*colour->field = *digits;
    return true;
  }
  if (const auto* path = std::get_if<SetPath>(&option.target)) {
    options.*path->field = Utf16ToPath(Utf8ToUtf16(value));
    return true;
  }
  if (const auto* number = std::get_if<SetNumber>(&option.target)) {
    const auto n = ParseInt(value);
    // Both bounds belong to the range.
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
    // Split at the first "x": "300x200" gives 300 and 200, while "300x200x1" leaves "200x1" for
    // the height, which ParseInt refuses.
    const auto x = value.find('x');
    if (x == std::string::npos) return false;
    const auto w = ParseInt(std::string_view(value).substr(0, x));
    const auto h = ParseInt(std::string_view(value).substr(x + 1));
    // One pair of bounds serves both sides: the smaller is held against `min`, the larger against
    // `max`. The fields are written only after this, so a refused size changes neither.
    if (!w || !h || std::min(*w, *h) < size->min || std::max(*w, *h) > size->max) return false;
    options.*size->width = *w;
    options.*size->height = *h;
    return true;
  }
  return false;
}

// The error for an option that the command does not take, or a name that no option has.
Said NotTaken(const OptionRow* option, const std::string& name, Command command) {
  // The answers say where they belong, an account that it is not wanted; the commands without a
  // font say that any other option is not theirs; the drawing commands know nothing of the
  // options they do not take.
  if (option != nullptr && option->commands == CommandSet{Command::Check}) return Fill(msg::kOptionOfCheck, {name});
  if (option != nullptr && option->heading == kAccountHeading) {
    return Fill(msg::kNeedsNoAccount, {std::string(CommandRowOf(command)->name)});
  }
  // A name that no option has gets here too, so under these three commands it is reported like
  // another command's option.
  if (command == Command::Remove || command == Command::Check || command == Command::Faces) {
    return Fill(msg::kNotThisCommandsOption, {name});
  }
  return Fill(msg::kUnknownOption, {name});
}

// The rules between options, once every option is read; nothing when they hold.
std::optional<Said> CombinationError(const CliOptions& options) {
  if (options.face && options.fontFile && FontFileKindOf(*options.fontFile) == FontFileKind::Embedded) {
    return Fill(msg::kNoFaceOfEmbeddedFont, {Said(FaceFileExtensions(" or "), FaceFileExtensions(", "))});
  }
  // The standard input can be read to its end only once, so it cannot supply both texts.
  if (options.subset && options.add && IsStandardStream(*options.subset) && IsStandardStream(*options.add)) {
    return Said(msg::kSubsetAndAddFromStandardInput);
  }
  // Faces and Preview work on no account and leave before the rule below that asks for one.
  if (options.command == Command::Faces) return std::nullopt;
  if (options.command == Command::Preview) {
    if (!options.text || !options.out) return Said(msg::kPreviewNeedsTextAndOut);
    return std::nullopt;
  }
  // The two are equal when both are given and also when neither is, so just one of them gets past
  // here.
  if (options.id.has_value() == options.folder.has_value()) return Said(msg::kOneAccount);
  if (options.colour && options.palette) return Said(msg::kColourOrPalette);
  // This tests whether an answer was given, not what it is: an optional that holds false passes.
  if (options.command == Command::Check && !options.answerYes) return Said(msg::kCheckNeedsAnswer);
  return std::nullopt;
}

ParseResult Failure(Said error) { return ParseResult{std::nullopt, std::move(error)}; }
ParseResult Success(const CliOptions& options) { return ParseResult{options, {}}; }

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return Failure(msg::kNoCommand);
  CliOptions options;

  // --help and --version may stand in place of the command.
  if (const OptionRow* first = FindOption(arguments[0])) {
    // Any other option in first place goes on to the search among the commands. The arguments
    // after a switching option are not read, and `helpFor` stays empty.
    if (const auto* switchTo = std::get_if<SwitchCommand>(&first->target)) {
      options.command = switchTo->command;
      return Success(options);
    }
  }
  const auto commands = CommandTable();
  const auto command = std::ranges::find(commands, arguments[0], &CommandRow::name);
  if (command == commands.end()) return Failure(Fill(msg::kUnknownCommand, {arguments[0]}));
  options.command = command->command;

  // Defaults go in before the arguments are read, so that a given option overwrites its default.
  // The result of Store is not looked at here: a default in the table has to be a value that its
  // own row accepts.
  for (const OptionRow& option : OptionTable()) {
    if (!option.defaultValue.empty() && option.commands.Contains(options.command)) {
      Store(option, std::string(option.defaultValue), options);
    }
  }

  for (std::size_t i = 1; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> inlineValue;  // --name=value
    // Cut at the first "=", so the value may hold more of them: "--add=a=b.txt" gives "--add" and
    // "a=b.txt". "--add=" gives an empty value, which still counts as given. A name with a single
    // dash is not cut and is looked up whole.
    if (const auto equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
      inlineValue = name.substr(equals + 1);
      name.resize(equals);
    }
    const OptionRow* option = FindOption(name);
    if (option == nullptr || !option->commands.Contains(options.command)) return Failure(NotTaken(option, name, options.command));

    if (const auto* switchTo = std::get_if<SwitchCommand>(&option->target)) {
      // After a command, --help is that command's.
      if (switchTo->command == Command::Help) options.helpFor = options.command;
      // Has to follow the test above, which still needs the command as it was typed.
      options.command = switchTo->command;
      return Success(options);
    }
    if (!TakesArgument(*option)) {
      if (inlineValue) return Failure(Fill(msg::kTakesNoValue, {name}));
      Set(*option, options);
      continue;
    }
    std::optional<std::string> value = inlineValue;
    // The next argument is taken whatever it looks like, even with leading dashes; ++i keeps the
    // loop from reading it again as an option.
    if (!value && i + 1 < arguments.size()) value = arguments[++i];
    if (!value) return Failure(option->missing);
    // A row without a message of its own for a refused value uses the one for a missing value.
    if (!Store(*option, *value, options)) return Failure(option->refused.empty() ? option->missing : option->refused);
  }

  if (auto error = CombinationError(options)) return Failure(std::move(*error));
  return Success(options);
}

}  // namespace rf::cli
