#include "cli/option_setup.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "cli/console_output.h"
#include "cli/messages.h"
#include "cli/stream_file.h"
#include "font/font_chooser.h"
#include "font/font_file_kind.h"
#include "look/palette_file.h"
#include "platform/text.h"
#include "session/account_setup.h"
#include "session/program_messages.h"
#include "session/style_fallback_face.h"
#include "session/style_setup.h"
#include "style/style_file.h"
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

OptionSetup::OptionSetup(const CliOptions& options, const fs::path& folder, const fs::path& programFolder, Streams streams)
    : options(options),
      folder(folder),
      programFolder(programFolder),
      streams(streams),
      messages(streams.out, streams.err, IDYES),
      // Only a font file can be an embedded font: without one the module is not loaded at all.
      module(options.fontFile ? LoadEmbeddedFontModule(programFolder) : std::nullopt),
      glyphs(CatalogueContext{this->folder, messages}) {}

bool OptionSetup::Prepare() { return ReadStyleFile() && MakeFont() && SetColours() && MakeSet() && SaveStyle(); }

bool OptionSetup::ReadStyleFile() {
  if (!options.style) return true;
  const StyleReading reading = ReadStyle(*options.style);
  if (!reading.style) {
    Error(streams, StyleFileErrorMessage(*options.style, reading.error));
    return false;
  }
  if (!reading.unknownKeys.empty()) Warning(streams, Utf16ToUtf8(UnknownStyleKeysMessage(*options.style, reading.unknownKeys)));
  style = reading.style;
  // Only a font file can be an embedded font: the module is loaded for one that the style names too.
  if (!module && !options.fontFile && !options.face && !style->fontFile.empty() &&
      FontFileKindOf(style->fontFile) == FontFileKind::Embedded) {
    module = LoadEmbeddedFontModule(programFolder);
  }
  return true;
}

bool OptionSetup::MakeFontFromOptions() {
  // The font, as the font commands make it.
  FontState& font = glyphs.font;
  bool made = false;
  if (options.fontFile) {
    FontChooser chooser(font, FontChooserContext{messages, nullptr, module ? &*module : nullptr, programFolder, firstFontFile});
    made = chooser.LoadFontFileAt(*options.fontFile, options.face.value_or(std::u16string()));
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
  return true;
}

bool OptionSetup::MakeFontOfStyle() {
  if (const auto problem = StyleFontProblem(*style)) {
    Error(streams, *problem);
    return false;
  }
  FontChooser chooser(glyphs.font,
                      FontChooserContext{messages, nullptr, module ? &*module : nullptr, programFolder, firstFontFile});
  if (UseStyleFont(*style, glyphs.font, chooser)) return true;
  if (messages.ErrorsShown() == 0) {
    Error(streams,
          Fill(msg::kStyleFontNotMade, {style->fontFile.empty() ? Utf16ToUtf8(style->face) : ConsoleText(style->fontFile)}));
  }
  return false;
}

bool OptionSetup::MakeFont() {
  FontState& font = glyphs.font;
  // Before the font is made, which takes it: the style's, unless the option names another.
  if (style) UseStyleFallbackFace(glyphs, style->fallbackFace);
  if (options.fallbackFace) font.SetFallbackFace(*options.fallbackFace);
  // A font that the options name wins over the style's.
  const bool fromStyle = style && !options.fontFile && !options.face;
  if (!(fromStyle ? MakeFontOfStyle() : MakeFontFromOptions())) return false;
  // Its style, as the style controls set it: the style's, then what the options change.
  if (style) font.SetStyle(FontStyleOf(*style));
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
  // The colours, as the colour palette sets them: the style's, then what the options change.
  if (style) UseStyleColours(*style, glyphs);
  if (options.includeSlash) glyphs.slash.m_checked = false;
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

std::optional<std::u16string> OptionSetup::ReadText(const fs::path& file, std::string_view option) {
  std::optional<StreamFile> standardInput;
  if (IsStandardStream(file)) {
    auto copy = StreamFile::Copy(streams.in);
    if (!copy) {
      Error(streams, Fill(msg::kStandardInputUnreadable, {msg::Reason(copy.error())}));
      return std::nullopt;
    }
    standardInput.emplace(std::move(*copy));
  }
  const fs::path textFile = standardInput ? standardInput->Path() : file;
  auto text = ReadSubsetFile(textFile, [] { return true; });
  if (text) return std::move(*text);
  if (text.error() == SubsetFileProblem::NoText) return std::u16string();
  if (const auto message = SubsetFileMessage(textFile, text.error())) {
    Error(streams, *message);
  } else if (option == "--add") {
    Error(streams, standardInput ? Said(msg::kAddedNotFromStandardInput) : Fill(msg::kAddedFileUnreadable, {ConsoleText(file)}));
  } else {
    Error(streams,
          standardInput ? Said(msg::kSubsetNotFromStandardInput) : Fill(msg::kSubsetFileUnreadable, {ConsoleText(file)}));
  }
  return std::nullopt;
}

bool OptionSetup::MakeSet() {
  // The subset, as the subset editor confirms it: --subset's, else the style's, else the default.
  std::optional<std::u16string> subset;
  if (options.subset) {
    subset = ReadText(*options.subset, "--subset");
    if (!subset) return false;
    if (subset->empty()) {
      Error(streams, kSubsetEmpty);
      return false;
    }
  } else if (style) {
    subset = style->subset;
  }
  // Made with it, as if given it after the default one.
  EmoticonSet& set = glyphs.MakeEmoticonSet(subset);
  if (options.add) {
    const auto text = ReadText(*options.add, "--add");
    if (!text) return false;
    set.AddCharacters(*text);
  }
  // Random colours in key order, from a seed that a style can name: the style's own when it has
  // a palette, else where the generator stands.
  if (glyphs.colours.RandomPalette()) {
    if (style && !style->palette.empty()) {
      set.ColourFromSeed(style->seed);
    } else {
      set.AssignColours();
    }
  }
  return true;
}

bool OptionSetup::SaveStyle() {
  if (!options.saveStyle) return true;
  const fs::path& file = *options.saveStyle;
  if (IsInEmoticonFolder(file, folder)) {
    Error(streams, StyleInEmoticonFolderMessage(file));
    return false;
  }
  const auto captured = CaptureStyle(glyphs);
  if (!captured) {
    Error(streams, StyleFontFileUnreadableMessage(glyphs.font.FilePath()));
    return false;
  }
  if (const Result saved = SaveStyleFile(*captured, file); !saved) {
    Error(streams, StyleNotSavedMessage(file, saved.error));
    return false;
  }
  // The standard output of a preview may be the picture itself, with nothing beside it.
  if (!(options.out && IsStandardStream(*options.out))) Say(streams, Fill(msg::kStyleAt, {ConsoleText(file)}));
  return true;
}

}  // namespace rf::cli
