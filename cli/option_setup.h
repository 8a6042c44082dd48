#pragma once
// The font, colours, "/" option and subset that the command line's options describe, set up as
// the windows would set them.
#include <filesystem>
#include <optional>

#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "platform/module.h"
#include "session/glyph_setup.h"
#include "style/style.h"

namespace rf::cli {

struct OptionSetup {
  OptionSetup(const CliOptions& options, const std::filesystem::path& folder, const std::filesystem::path& programFolder,
              Streams streams);

  // False, after saying why on the error stream, when an option cannot be honoured.
  bool Prepare();

  const CliOptions& options;
  std::filesystem::path folder;  // the emoticon folder, or empty for a preview
  std::filesystem::path programFolder;
  Streams streams;
  ConsoleMessageBox messages;
  std::optional<LoadedModule> module;
  bool firstFontFile = true;
  GlyphSetup glyphs;
  std::optional<Style> style;  // the style of --style

 private:
  bool ReadStyleFile();
  bool MakeFont();
  bool MakeFontFromOptions();
  bool MakeFontOfStyle();
  bool SetColours();
  bool MakeSet();
  // The text of --subset or --add (`option`); "-" is the standard input. Nothing, once the error
  // is told, when it cannot be read; an empty text when the file holds none.
  std::optional<std::u16string> ReadText(const std::filesystem::path& file, std::string_view option);
  bool SaveStyle();
};

}  // namespace rf::cli
