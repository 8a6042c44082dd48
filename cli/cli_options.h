#pragma once
// The command line of runeface-cli, read by the option table of cli/option_table.h. Its texts
// arrive as UTF-8 and are held as the program's own UTF-16, converted here once.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/phrase.h"
#include "platform/gdi/gdi_types.h"

namespace rf::cli {

enum class Command { Apply, Remove, Check, Preview, Faces, Help, Version };

struct CliOptions {
  Command command = Command::Help;
  // The command whose help was asked for ("apply --help"); nothing for the whole program's.
  std::optional<Command> helpFor;
  // The account: by messenger id in the Wine prefix, or by its emoticon folder.
  std::optional<std::u16string> id;
  std::optional<std::filesystem::path> folder;
  // The font.
  std::optional<std::u16string> face;
  std::optional<std::filesystem::path> fontFile;
  std::optional<int> size;
  bool bold = false;
  bool italic = false;
  std::optional<int> quality;
  std::optional<int> spacing;
  std::optional<int> width;
  bool includeSlash = false;
  // The face that draws what the font lacks: a face's name, or "none".
  std::optional<std::u16string> fallbackFace;
  // The colours.
  std::optional<gdi::COLORREF> colour;
  std::optional<std::filesystem::path> palette;
  // The effects: an outline and a shadow, in pixels, and their colours.
  std::optional<int> outline;
  std::optional<gdi::COLORREF> outlineColour;
  std::optional<int> shadow;
  std::optional<gdi::COLORREF> shadowColour;
  // The subset ("-": the standard input), a text whose characters are added to it, and the
  // contact sheet.
  std::optional<std::filesystem::path> subset;
  std::optional<std::filesystem::path> add;
  std::optional<std::filesystem::path> sheet;
  // A style file that the settings come from, and one that they are written to.
  std::optional<std::filesystem::path> style;
  std::optional<std::filesystem::path> saveStyle;
  // The answer to the one-character check.
  std::optional<bool> answerYes;
  // The preview: its text, the PNG it is written to ("-": the standard output), and the
  // control's size.
  std::optional<std::u16string> text;
  std::optional<std::filesystem::path> out;
  int previewWidth = 0;  // from --preview-size, whose default the option table holds
  int previewHeight = 0;

  bool operator==(const CliOptions&) const = default;
};

// The file name that stands for the standard input (--subset) or output (--out).
inline bool IsStandardStream(const std::filesystem::path& file) { return file == "-"; }

struct ParseResult {
  std::optional<CliOptions> options;
  Said error;  // a usage error when there are no options
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace rf::cli
