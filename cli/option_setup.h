#pragma once
// The font, colours, "/" option and subset that the command line's options describe, set up as
// the windows would set them.
#include <filesystem>
#include <optional>

#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "platform/common_dialogs.h"
#include "platform/module.h"
#include "session/glyph_setup.h"

namespace rf::cli {

// The file dialog answers with the --font-file option once; the other dialogs are cancelled.
class CommandLineDialogs final : public CommonDialogs {
 public:
  explicit CommandLineDialogs(std::optional<std::filesystem::path> file) : file_(std::move(file)) {}
  std::optional<std::filesystem::path> OpenFile(std::u16string_view, const std::filesystem::path&) override;
  std::optional<gdi::LOGFONTW> ChooseFont(const gdi::LOGFONTW*) override { return std::nullopt; }
  std::optional<gdi::COLORREF> ChooseColour(gdi::COLORREF) override { return std::nullopt; }

 private:
  std::optional<std::filesystem::path> file_;
};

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
  CommandLineDialogs dialogs;
  std::optional<LoadedModule> module;
  bool firstFontFile = true;
  GlyphSetup glyphs;

 private:
  bool MakeFont();
  bool SetColours();
  bool MakeSet();
};

}  // namespace rf::cli
