#include "cli/option_table.h"

#include <algorithm>
#include <array>
#include <string>

#include "cli/commands.h"
#include "font/font_file_kind.h"
#include "font/font_settings.h"
#include "platform/stop_request.h"
#include "subset/glyph_effects.h"

namespace rf::cli {

namespace {

using enum Command;

constexpr CommandSet kAccountCommands = {Apply, Remove, Check};
constexpr CommandSet kAnyCommand = {Apply, Remove, Check, Preview, Faces};
constexpr CommandSet kDrawing = {Apply, Preview};

// The smoothing names and the font quality each stands for.
constexpr auto kSmoothings = [] {
  std::array<Choice, kSmoothingModes.size()> choices{};
  for (std::size_t i = 0; i < choices.size(); ++i) choices[i] = {kSmoothingModes[i].name, kSmoothingModes[i].quality};
  return choices;
}();

constexpr std::array kCommands = {
    CommandRow{"apply", Apply, "ACCOUNT [STYLE] [FONT] [COLOUR] [EFFECTS] [--subset FILE] [--add FILE] [--sheet FILE.png]",
                "draw every character of the subset into the account"},
    CommandRow{"remove", Remove, "ACCOUNT", "delete the generated pictures and their items"},
    CommandRow{"check", Check, "ACCOUNT (--yes | --no)", "back up other one-character emoticons (--yes) or not"},
    CommandRow{"preview", Preview, "[STYLE] [FONT] [COLOUR] [EFFECTS] --text TEXT --out FILE.png [--preview-size WxH]",
                "the main window's preview of a text"},
    CommandRow{"faces", Faces, "",
                "the faces --face takes, one a line: each Windows Korean\n"
                "name with the family that draws it after a tab, then\n"
                "each installed family, its other names (나눔고딕)\n"
                "following it, each with the family after a tab"},
};

// Only Apply stops on Ctrl-C or leaves characters out; the other commands are done before
// anything could stop them. A command without an account or a file to read fails only when its
// standard output cannot be written.
constexpr std::array kExits = {
    ExitRow{kExitDone, {Apply, Remove, Check, Preview, Faces, Help, Version}, "done"},
    ExitRow{kExitFailure, {Apply, Remove, Check, Preview}, "a failure, told on the standard error"},
    ExitRow{kExitFailure, {Faces, Help, Version}, "the standard output could not be written"},
    ExitRow{kExitUsage, {Apply, Remove, Check, Preview, Faces}, "a usage error"},
    ExitRow{kExitSomeNotApplied, {Apply}, "some characters were not applied"},
    ExitRow{kExitStopped, {Apply}, "stopped by Ctrl-C before anything changed"},
};

// Where an id's account is found, and which font files are read, differ by system: on Linux the
// messenger lives in a Wine prefix and FreeType reads web fonts; Windows has neither.
#if defined(_WIN32)
constexpr std::string_view kAccountOfIdHelp =
    "the account of a messenger id that has signed in on this computer,\n"
    "found where the messenger keeps it (under %LOCALAPPDATA%)";
#else
constexpr std::string_view kAccountOfIdHelp = "the account of a messenger id, found in the Wine prefix ($WINEPREFIX)";
#endif

// Help lines are cut at words to this width, as those written out are.
constexpr std::size_t kHelpWidth = 68;

std::string Wrapped(const std::string& text) {
  std::string wrapped;
  std::size_t lineStart = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space = text.find(' ', at);
    const std::size_t end = space == std::string::npos ? text.size() : space;
    if (end - lineStart > kHelpWidth && at > lineStart) {
      wrapped.back() = '\n';
      lineStart = wrapped.size();
    }
    wrapped.append(text, at, end - at);
    if (space == std::string::npos) break;
    wrapped += ' ';
    at = space + 1;
  }
  return wrapped;
}

// "a, b or c" of the smoothing names.
std::string SmoothingNames() {
  std::string names;
  for (std::size_t i = 0; i < kSmoothingModes.size(); ++i) {
    if (i > 0) names += i + 1 == kSmoothingModes.size() ? " or " : ", ";
    names += kSmoothingModes[i].name;
  }
  return names;
}

const std::string kSmoothingMissing = "--smoothing takes " + SmoothingNames();
const std::string kSizeRefused =
    "--size takes a pixel size from " + std::to_string(kSmallestPixelSize) + " to " + std::to_string(kLargestPixelSize);

const std::string kOutlineRefused = "--outline takes a width from 1 to " + std::to_string(kLargestEffect) + " pixels";
const std::string kShadowRefused = "--shadow takes an offset from 1 to " + std::to_string(kLargestEffect) + " pixels";

// The font files that --font-file reads, from the table of font files.
const std::string kFontFileHelp =
    Wrapped(FaceFileFormatsDescribed() + " (its first face unless --face names another), or an embedded web font such as .eot") +
    "\n(a size in its name is its size: title14.eot is 14 points)";

// Rows of one heading stay together: the usage text lists them in this order.
const std::array kOptions = {
    OptionRow{.heading = "ACCOUNT", .name = "--id", .argument = "ID", .target = SetText{&CliOptions::id},
               .commands = kAccountCommands,
               .help = kAccountOfIdHelp,
               .missing = "--id needs a messenger id"},
    OptionRow{.heading = "ACCOUNT", .name = "--folder", .argument = "DIR", .target = SetPath{&CliOptions::folder},
               .commands = kAccountCommands, .help = "an account's emoticon folder", .missing = "--folder needs a folder"},

    OptionRow{.heading = "STYLE", .name = "--style", .argument = "FILE", .target = SetPath{&CliOptions::style},
               .commands = kDrawing,
               .help = "every setting from a style file (the window's 스타일 저장...); the\n"
                       "options given beside it win",
               .missing = "--style needs a style file"},
    OptionRow{.heading = "STYLE", .name = "--save-style", .argument = "FILE", .target = SetPath{&CliOptions::saveStyle},
               .commands = kDrawing, .help = "also write the settings that the options describe to a style file",
               .missing = "--save-style needs a style file to write"},

    OptionRow{.heading = "FONT", .name = "--face", .argument = "NAME",
               .target = SetText{&CliOptions::face, TextRule::NotEmpty}, .commands = kDrawing, .shownDefault = "굴림",
               .help = "an installed face or a Windows Korean name such as 바탕 (the faces\n"
                       "command lists them); with --font-file, one of the file's faces",
               .missing = "--face needs a face name"},
    OptionRow{.heading = "FONT", .name = "--font-file", .argument = "PATH", .target = SetPath{&CliOptions::fontFile},
               .commands = kDrawing,
               .help = kFontFileHelp,
               .missing = "--font-file needs a path"},
    OptionRow{.heading = "FONT", .name = "--size", .argument = "PX", .target = SetNumber{&CliOptions::size, kSmallestPixelSize, kLargestPixelSize},
               .commands = kDrawing, .shownDefault = "12",
               .help = "the font size in pixels",
               .missing = "--size needs a pixel size", .refused = kSizeRefused},
    OptionRow{.heading = "FONT", .name = "--bold", .target = SetFlag{&CliOptions::bold}, .commands = kDrawing,
               .help = "bold characters"},
    OptionRow{.heading = "FONT", .name = "--italic", .target = SetFlag{&CliOptions::italic}, .commands = kDrawing,
               .help = "italic characters"},
    OptionRow{.heading = "FONT", .name = "--smoothing", .target = SetChoice{&CliOptions::quality, kSmoothings},
               .commands = kDrawing, .shownDefault = "default", .help = "how the edges of the characters are smoothed",
               .missing = kSmoothingMissing},
    OptionRow{.heading = "FONT", .name = "--spacing", .argument = "N",
               .target = SetNumber{&CliOptions::spacing, -1000, 1000}, .commands = kDrawing,
               .help = "letter spacing in pixels, at most half the size", .missing = "--spacing takes a number of pixels"},
    OptionRow{.heading = "FONT", .name = "--width", .argument = "N", .target = SetNumber{&CliOptions::width, 1, kLargestCharWidth},
               .commands = kDrawing, .help = "character width in pixels",
               .missing = "--width takes a character width of at least 1 pixel"},
    OptionRow{.heading = "FONT", .name = "--include-slash", .target = SetFlag{&CliOptions::includeSlash},
               .commands = kDrawing,
               .help = "draw \"/\" in the font in the preview and leave it out of the number\n"
                       "of characters Apply reports; Apply never makes a \"/\" picture, since\n"
                       "\"/\" begins the names of the account's own emoticons"},

    OptionRow{.heading = "COLOUR", .name = "--colour", .alias = "--color", .argument = "RRGGBB",
               .target = SetText{&CliOptions::colour, TextRule::SixHexDigits}, .commands = kDrawing,
               .shownDefault = "FF288A", .help = "one colour for every character, RRGGBB or #RRGGBB",
               .missing = "--colour takes six hexadecimal digits RRGGBB"},
    OptionRow{.heading = "COLOUR", .name = "--palette", .argument = "FILE", .target = SetPath{&CliOptions::palette},
               .commands = kDrawing,
               .help = "a palette file (a name line, then colour lines): each character\n"
                       "takes one of its colours at random",
               .missing = "--palette needs a palette file"},

    OptionRow{.heading = "EFFECTS", .name = "--outline", .argument = "N",
               .target = SetNumber{&CliOptions::outline, 1, kLargestEffect}, .commands = kDrawing,
               .help = "an outline N pixels wide round each character", .missing = kOutlineRefused,
               .refused = kOutlineRefused},
    OptionRow{.heading = "EFFECTS", .name = "--outline-colour", .alias = "--outline-color", .argument = "RRGGBB",
               .target = SetText{&CliOptions::outlineColour, TextRule::SixHexDigits}, .commands = kDrawing,
               .shownDefault = "000000", .help = "the outline's colour",
               .missing = "--outline-colour takes six hexadecimal digits RRGGBB"},
    OptionRow{.heading = "EFFECTS", .name = "--shadow", .argument = "N",
               .target = SetNumber{&CliOptions::shadow, 1, kLargestEffect}, .commands = kDrawing,
               .help = "a shadow N pixels right of and below each character, under its\n"
                       "outline",
               .missing = kShadowRefused, .refused = kShadowRefused},
    OptionRow{.heading = "EFFECTS", .name = "--shadow-colour", .alias = "--shadow-color", .argument = "RRGGBB",
               .target = SetText{&CliOptions::shadowColour, TextRule::SixHexDigits}, .commands = kDrawing,
               .shownDefault = "A0A0A0", .help = "the shadow's colour",
               .missing = "--shadow-colour takes six hexadecimal digits RRGGBB"},

    OptionRow{.name = "--subset", .argument = "FILE", .target = SetPath{&CliOptions::subset}, .commands = kDrawing,
               .help = "the characters to draw (UTF-16, UTF-8 or code page 949);\n"
                       "- reads them from the standard input",
               .missing = "--subset needs a subset file"},
    OptionRow{.name = "--add", .argument = "FILE", .target = SetPath{&CliOptions::add}, .commands = kDrawing,
               .help = "add the characters of a text that the subset lacks, after it;\n"
                       "- reads the text from the standard input",
               .missing = "--add needs a text file"},
    OptionRow{.name = "--sheet", .argument = "FILE.png", .target = SetPath{&CliOptions::sheet}, .commands = {Apply},
               .help = "a contact sheet of every generated picture", .missing = "--sheet needs a PNG file to write"},

    OptionRow{.heading = "check", .name = "--yes", .target = SetAnswer{&CliOptions::answerYes, true},
               .commands = {Check}, .help = "back up the other one-character emoticons"},
    OptionRow{.heading = "check", .name = "--no", .target = SetAnswer{&CliOptions::answerYes, false},
               .commands = {Check}, .help = "leave them where they are"},

    OptionRow{.heading = "preview", .name = "--text", .argument = "TEXT", .target = SetText{&CliOptions::text},
               .commands = {Preview}, .help = "the text to show", .missing = "--text needs the text to show"},
    OptionRow{.heading = "preview", .name = "--out", .argument = "FILE.png", .target = SetPath{&CliOptions::out},
               .commands = {Preview}, .help = "the PNG file to write; - writes it to the standard output",
               .missing = "--out needs a PNG file to write"},
    // The main window's preview control at the dialog font's base units.
    OptionRow{.heading = "preview", .name = "--preview-size", .argument = "WxH",
               .target = SetSize{&CliOptions::previewWidth, &CliOptions::previewHeight, 3, 4096},
               .commands = {Preview}, .defaultValue = "247x48", .help = "the size of the preview in pixels",
               .missing = "--preview-size takes WIDTHxHEIGHT, 3 to 4096 pixels"},

    OptionRow{.name = "--help", .alias = "-h", .target = SwitchCommand{Help}, .commands = kAnyCommand,
               .help = "this text"},
    OptionRow{.name = "--version", .target = SwitchCommand{Version}, .commands = kAnyCommand,
               .help = "the program's version"},
};

}  // namespace

std::span<const OptionRow> OptionTable() { return kOptions; }
std::span<const CommandRow> CommandTable() { return kCommands; }
std::span<const ExitRow> ExitTable() { return kExits; }

const CommandRow* CommandRowOf(Command command) {
  const auto found = std::ranges::find(kCommands, command, &CommandRow::command);
  return found == kCommands.end() ? nullptr : &*found;
}

bool TakesArgument(const OptionRow& option) {
  return !std::holds_alternative<SetFlag>(option.target) && !std::holds_alternative<SetAnswer>(option.target) &&
         !std::holds_alternative<SwitchCommand>(option.target);
}

std::string ArgumentName(const OptionRow& option) {
  const auto* choice = std::get_if<SetChoice>(&option.target);
  if (choice == nullptr) return std::string(option.argument);
  std::string names;
  for (const Choice& c : choice->choices) names += (names.empty() ? "" : "|") + std::string(c.name);
  return names;
}

}  // namespace rf::cli
