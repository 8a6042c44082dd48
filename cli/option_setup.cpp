#include "cli/option_setup.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "cli/console_output.h"
#include "cli/messages.h"
#include "cli/stream_file.h"
#include "font/font_chooser.h"
#include "platform/text.h"
#include "session/account_setup.h"
#include "session/program_messages.h"
#include "subset/palette_file.h"
#include "subset/subset_file.h"

namespace rf::cli {

namespace fs = std::filesystem;

namespace {

// A value that the font cuts to what it allows is used as cut, as the window's controls show it;
// the user is told which value was used.
void TellIfCut(const Streams& streams, const Phrase& warning, int asked, int used, const Said& limit = {}) {
  if (asked == used) return;
  Warning(streams, Fill(warning, {std::to_string(asked), std::to_string(used), limit}));
}

}  // namespace

std::optional<fs::path> CommandLineDialogs::OpenFile(std::u16string_view, const fs::path&) {
  return std::exchange(file_, std::nullopt);
}

OptionSetup::OptionSetup(const CliOptions& options, const fs::path& folder, const fs::path& programFolder, Streams streams)
    : options(options),
      folder(folder),
      programFolder(programFolder),
      streams(streams),
      messages(streams.out, streams.err, IDYES),
      dialogs(options.fontFile),
      // Only a font file can be an embedded font: without one the module is not loaded at all.
      module(options.fontFile ? LoadEmbeddedFontModule(programFolder) : std::nullopt),
      glyphs(CatalogueContext{this->folder, messages}) {}

bool OptionSetup::Prepare() { return MakeFont() && SetColours() && MakeSet(); }

bool OptionSetup::MakeFont() {
  // The font, as the font commands make it.
  FontState& font = glyphs.font;
  // Before the font is made, which takes it.
  if (options.fallbackFace) font.SetFallbackFace(*options.fallbackFace);
  bool made = false;
  if (options.fontFile) {
    FontChooser chooser(font, FontChooserContext{messages, dialogs, module ? &*module : nullptr, programFolder, firstFontFile});
    made = chooser.LoadFontFile(options.face.value_or(std::u16string()));
  } else {
    made = options.face ? font.CreateFromFaceName(*options.face, FontSourceKind::Installed, nullptr) : glyphs.UseStartFont();
  }
  if (!made) {
    if (!options.fontFile) {
      Error(streams, Fill(msg::kFontNotMade, {Utf16ToUtf8(options.face.value_or(std::u16string(kStartFace)))}));
    } else if (messages.ErrorsShown() == 0) {
      // A file whose font cannot be made fails without a word in the window; here it must be said.
      Error(streams, PathToUtf16(*options.fontFile) + u": " + std::u16string(kUnsupportedFontFile));
    }
    return false;
  }
  // Its style, as the style controls set it.
  if (options.size) font.SetPixelSize(*options.size);
  if (options.bold) font.SetBold(true);
  if (options.italic) font.SetItalic(true);
  if (options.quality) font.SetQuality(static_cast<gdi::BYTE>(*options.quality));
  if (options.width) {
    font.SetCharWidth(*options.width);
    TellIfCut(streams, msg::kWidthCut, *options.width, -font.LogFont().lfWidth);
  }
  if (options.spacing) {
    font.SetLetterSpacing(*options.spacing);
    TellIfCut(streams, msg::kSpacingCut, *options.spacing, font.LetterSpacing(),
              std::to_string(std::abs(font.LogFont().lfHeight)));
  }
  if (!font.Font()) {
    Error(streams, msg::kStyleNotMade);
    return false;
  }
  return true;
}

bool OptionSetup::SetColours() {
  // The colours, as the colour palette sets them.
  glyphs.slash.m_checked = !options.includeSlash;
  if (options.colour) {
    glyphs.colours.UseColour(*options.colour);
  } else if (options.palette) {
    if (!LoadPaletteFile(*options.palette, glyphs.colours)) {
      Error(streams, PaletteUnreadableMessage(*options.palette));
      return false;
    }
  }
  // The effects, as the effects dialog sets them.
  if (options.outline) glyphs.effects.outline = *options.outline;
  if (options.shadow) glyphs.effects.shadow = *options.shadow;
  if (options.outlineColour) glyphs.effects.outlineColour = *options.outlineColour;
  if (options.shadowColour) glyphs.effects.shadowColour = *options.shadowColour;
  return true;
}

bool OptionSetup::MakeSet() {
  // The subset, as the subset editor confirms it.
  EmoticonSet& set = glyphs.MakeEmoticonSet();
  if (!options.subset) return true;
  const bool fromStandardInput = IsStandardStream(*options.subset);
  std::optional<StreamFile> standardInput;
  if (fromStandardInput) {
    auto copy = StreamFile::Copy(streams.in);
    if (!copy) {
      Error(streams, Fill(msg::kStandardInputUnreadable, {msg::Reason(copy.error())}));
      return false;
    }
    standardInput.emplace(std::move(*copy));
  }
  const fs::path subsetFile = standardInput ? standardInput->Path() : *options.subset;
  const auto text = ReadSubsetFile(subsetFile, [] { return true; });
  if (!text) {
    const auto message = SubsetFileMessage(subsetFile, text.error());
    if (message) {
      Error(streams, *message);
    } else {
      Error(streams, standardInput ? Said(msg::kSubsetNotFromStandardInput)
                                   : Fill(msg::kSubsetFileUnreadable, {ConsoleText(*options.subset)}));
    }
    return false;
  }
  if (text->empty()) {
    Error(streams, kSubsetEmpty);
    return false;
  }
  set.BuildSubset(*text);
  return true;
}

}  // namespace rf::cli
