#include "cli/cli_options.h"

#include <charconv>
#include <map>

#include "font/font_file_kind.h"

namespace rf::cli {

const char* const kUsage =
    "usage: runeface-cli COMMAND ACCOUNT [OPTIONS]\n"
    "\n"
    "Draws every character of a subset in a chosen font as a picture in a NateOn account's\n"
    "emoticon folder and registers each under the bare character in the account's catalogue.\n"
    "\n"
    "commands:\n"
    "  apply   ACCOUNT [FONT] [COLOUR] [--subset FILE] [--sheet FILE.png]\n"
    "  remove  ACCOUNT                  delete the generated pictures and their items\n"
    "  check   ACCOUNT (--yes | --no)   back up other one-character emoticons (--yes) or not\n"
    "  preview [FONT] [COLOUR] --text TEXT --out FILE.png [--preview-size WxH]\n"
    "                                   the main window's preview of a text (default size 247x48)\n"
    "\n"
    "ACCOUNT:  --id ID          the account of a messenger id, found in the Wine prefix ($WINEPREFIX)\n"
    "          --folder DIR     an account's emoticon folder\n"
    "FONT:     --face NAME      an installed face, or with --font-file one of the file's faces\n"
    "          --font-file PATH .ttf, .otf, a collection (.ttc, .otc), .woff, .woff2 (its first face\n"
    "                           unless --face names another), or an embedded web font such as .eot\n"
    "          --size PX (5-27)  --bold  --italic\n"
    "          --smoothing default|none|standard|cleartype|cleartype-natural\n"
    "          --spacing N (letter spacing)  --width N (character width)\n"
    "          --include-slash  draw \"/\" as a picture too\n"
    "COLOUR:   --colour RRGGBB | --palette FILE (a palette file: a name line, then colour lines)\n"
    "          --subset FILE    the characters to draw (UTF-16 with mark, or code page 949)\n"
    "          --sheet FILE.png a contact sheet of every generated picture\n"
    "\n"
    "          --help, --version\n"
    "\n"
    "exit status: 0 done, 3 some characters were not applied, 2 usage error, 1 other failure\n";

namespace {

std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
  ParseResult result;
  CliOptions options;
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  if (arguments.empty()) return fail("no command given");

  std::size_t i = 0;
  const std::string& first = arguments[0];
  if (first == "--help" || first == "-h") {
    options.command = Command::Help;
    result.options = options;
    return result;
  }
  if (first == "--version") {
    options.command = Command::Version;
    result.options = options;
    return result;
  }
  static const std::map<std::string, Command> kCommands = {
      {"apply", Command::Apply}, {"remove", Command::Remove}, {"check", Command::Check}, {"preview", Command::Preview}};
  const auto command = kCommands.find(first);
  if (command == kCommands.end()) return fail("unknown command '" + first + "'");
  options.command = command->second;
  ++i;

  static const std::map<std::string, int> kQualities = {
      {"default", 0}, {"none", 3}, {"standard", 4}, {"cleartype", 5}, {"cleartype-natural", 6}};
  const bool applies = options.command == Command::Apply || options.command == Command::Preview;
  const bool previews = options.command == Command::Preview;

  for (; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> inlineValue;
    if (const auto equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
      inlineValue = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    auto needsValue = [&](std::optional<std::string>& target) {
      target = value();
      return target.has_value();
    };
    std::optional<std::string> text;
    const auto onlyForApply = [&] { return applies; };

    if (name == "--help" || name == "-h") {
      options.command = Command::Help;
      result.options = options;
      return result;
    } else if (name == "--version") {
      options.command = Command::Version;
      result.options = options;
      return result;
    } else if (name == "--id") {
      if (!needsValue(text)) return fail("--id needs a messenger id");
      options.id = *text;
    } else if (name == "--folder") {
      if (!needsValue(text)) return fail("--folder needs a folder");
      options.folder = *text;
    } else if (previews && name == "--text") {
      if (!needsValue(text)) return fail("--text needs the text to show");
      options.text = *text;
    } else if (previews && name == "--out") {
      if (!needsValue(text)) return fail("--out needs a PNG file to write");
      options.out = *text;
    } else if (previews && name == "--preview-size") {
      const auto x = needsValue(text) ? text->find('x') : std::string::npos;
      const auto w = x == std::string::npos ? std::nullopt : ParseInt(text->substr(0, x));
      const auto h = x == std::string::npos ? std::nullopt : ParseInt(text->substr(x + 1));
      if (!w || !h || *w < 3 || *h < 3 || *w > 4096 || *h > 4096) return fail("--preview-size takes WIDTHxHEIGHT, 3 to 4096 pixels");
      options.previewWidth = *w;
      options.previewHeight = *h;
    } else if (name == "--yes" || name == "--no") {
      if (options.command != Command::Check) return fail(name + " belongs to the check command");
      if (inlineValue) return fail(name + " takes no value");
      options.answerYes = name == "--yes";
    } else if (!onlyForApply()) {
      return fail("option '" + name + "' does not belong to this command");
    } else if (name == "--face") {
      if (!needsValue(text) || text->empty()) return fail("--face needs a face name");
      options.face = *text;
    } else if (name == "--font-file") {
      if (!needsValue(text)) return fail("--font-file needs a path");
      options.fontFile = *text;
    } else if (name == "--size") {
      if (!needsValue(text)) return fail("--size needs a pixel size");
      const auto size = ParseInt(*text);
      if (!size || *size < 5 || *size > 27) return fail("--size takes a pixel size from 5 to 27");
      options.size = *size;
    } else if (name == "--bold" || name == "--italic" || name == "--include-slash") {
      if (inlineValue) return fail(name + " takes no value");
      (name == "--bold" ? options.bold : name == "--italic" ? options.italic : options.includeSlash) = true;
    } else if (name == "--smoothing") {
      if (!needsValue(text) || !kQualities.contains(*text)) {
        return fail("--smoothing takes default, none, standard, cleartype or cleartype-natural");
      }
      options.quality = kQualities.at(*text);
    } else if (name == "--spacing") {
      const auto spacing = needsValue(text) ? ParseInt(*text) : std::nullopt;
      if (!spacing || *spacing < -1000 || *spacing > 1000) return fail("--spacing takes a number of pixels");
      options.spacing = *spacing;
    } else if (name == "--width") {
      const auto width = needsValue(text) ? ParseInt(*text) : std::nullopt;
      if (!width || *width < 1 || *width > 1000) return fail("--width takes a character width of at least 1 pixel");
      options.width = *width;
    } else if (name == "--colour" || name == "--color") {
      if (!needsValue(text) || text->size() != 6 || text->find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return fail("--colour takes six hexadecimal digits RRGGBB");
      }
      options.colour = *text;
    } else if (name == "--palette") {
      if (!needsValue(text)) return fail("--palette needs a palette file");
      options.palette = *text;
    } else if (name == "--subset") {
      if (!needsValue(text)) return fail("--subset needs a subset file");
      options.subset = *text;
    } else if (name == "--sheet" && !previews) {
      if (!needsValue(text)) return fail("--sheet needs a PNG file to write");
      options.sheet = *text;
    } else {
      return fail("unknown option '" + name + "'");
    }
  }

  if (options.face && options.fontFile && FontFileKindOf(*options.fontFile) == FontFileKind::Embedded) {
    return fail("--face picks a face of a .ttf, .otf, .ttc, .otc, .woff or .woff2 file, not of an embedded font");
  }
  if (previews) {
    if (options.id || options.folder) return fail("preview needs no account");
    if (!options.text || !options.out) return fail("preview needs --text and --out");
    result.options = options;
    return result;
  }
  if (options.id.has_value() == options.folder.has_value()) return fail("give the account with either --id or --folder");
  if (options.colour && options.palette) return fail("--colour and --palette exclude each other");
  if (options.command == Command::Check && !options.answerYes) return fail("check needs --yes or --no");
  result.options = options;
  return result;
}

}  // namespace rf::cli
