/*
 * Turns the parsed command line into a font, colours and an emoticon set ready for drawing. The
 * constructor gathers what the font code needs, and Prepare then works in a fixed order: make the
 * face, apply the style, set the colours, build the subset. The first step that fails ends Prepare
 * with false, leaving what was set before it in place.
 */
#include "cli/glyph_setup.h"

#include <utility>

#include "platform/text.h"
#include "subset/palette_file.h"
#include "subset/random_generator.h"
#include "subset/subset_file.h"

namespace rf::cli {

namespace fs = std::filesystem;

// The message goes through %s, so a percent sign in a path or face name is printed as it is.
void Error(const Streams& streams, const std::string& message) {
  std::fprintf(streams.err, "runeface-cli: %s\n", message.c_str());
}

void Error(const Streams& streams, std::u16string_view message) { Error(streams, Utf16ToUtf8(message)); }

std::optional<fs::path> CommandLineDialogs::OpenFile(std::u16string_view, const fs::path&) {
  // The exchange empties file_, so a second request gets no file, as if the dialog had been
  // cancelled.
  return std::exchange(file_, std::nullopt);
}

namespace {

// Tries the two library names in turn and gives nothing when neither loads. That is no error here:
// Prepare then passes a null module pointer to the font.
std::optional<LoadedModule> LoadEmbeddedFontModule(const fs::path& programFolder) {
  auto module = LoadedModule::Load(u"_t2embed.dll", programFolder);
  if (!module) module = LoadedModule::Load(u"t2embed.dll", programFolder);
  return module;
}

}  // namespace

GlyphSetup::GlyphSetup(const CliOptions& options, const fs::path& folder, const fs::path& programFolder, Streams streams)
    : options(options),
      folder(folder),
      programFolder(programFolder),
      streams(streams),
      messages(streams.out, streams.err, IDYES),
      dialogs(options.fontFile),
      module(LoadEmbeddedFontModule(programFolder)) {}

bool GlyphSetup::Prepare() {
  font = std::make_unique<FontState>(
      FontStateContext{messages, dialogs, module ? &*module : nullptr, programFolder, firstFontFile, {}});
  // The font, as the font commands make it.
  const std::u16string faceInFile = options.fontFile && options.face ? Utf8ToUtf16(*options.face) : std::u16string();
  // With a font file, --face picks a face inside it and is passed as an empty name when not given.
  // Without a file, it names an installed face.
  const bool made = options.fontFile ? font->LoadFontFile(faceInFile)
                                     : font->CreateFromFaceName(options.face ? Utf8ToUtf16(*options.face) : std::u16string(u"굴림"),
                                                                FontSourceKind::Installed, nullptr);
  if (!made) {
    if (!options.fontFile) {
      Error(streams, "cannot make the font '" + options.face.value_or("굴림") + "'");
    } else if (messages.ErrorsShown() == 0) {
      // A file that is no font at all fails without a word in the window; here it must be said.
      Error(streams, options.fontFile->string() + ": " + Utf16ToUtf8(kUnsupportedFontFile));
    }
    return false;
  }
  // Its style, as the style controls set it.
  gdi::LOGFONTW& logFont = font->m_logFont;
  // A negative lfHeight asks for the height of the characters rather than of the whole cell, so a
  // size of 12 is stored as -12. Options not given keep the values the face was made with.
  if (options.size) logFont.lfHeight = -*options.size;
  if (options.bold) logFont.lfWeight = gdi::FW_BOLD;
  if (options.italic) logFont.lfItalic = 1;
  if (options.quality) logFont.lfQuality = static_cast<gdi::BYTE>(*options.quality);
  if (options.width) {
    logFont.lfWidth = -*options.width;
    font->m_widthCustomised = true;
  }
  // Needs the final lfHeight, so it follows the size: -12 allows a spacing of 6, and a wish for 10
  // becomes 6. Negative spacing passes unchanged.
  const int maxSpacing = -(logFont.lfHeight / 2);  // half the height at most
  if (options.spacing) font->m_letterSpacing = *options.spacing;
  if (font->m_letterSpacing >= maxSpacing) font->m_letterSpacing = maxSpacing;
  // Changes to m_logFont reach the drawing only through a new font, made once after all of them.
  font->m_font = gdi::CreateFontIndirectW(logFont);
  if (!font->m_font) {
    Error(streams, "cannot make the font in that style");
    return false;
  }

  // The colours, as the colour palette sets them.
  slash.m_checked = !options.includeSlash;
  // A single colour wins: when both options are given, the palette file is not read.
  if (options.colour) {
    colours.m_colour = static_cast<COLORREF>(ParseHexColour(Utf8ToUtf16(*options.colour)));
  } else if (options.palette) {
    if (!LoadPaletteFile(*options.palette, colours)) {
      Error(streams, kPaletteUnreadable);
      return false;
    }
    colours.m_randomPalette = true;
  }

  // The subset, as the subset editor confirms it.
  set = std::make_unique<EmoticonSet>(colours, slash, ProgramRandom(), CatalogueContext{folder, messages});
  if (options.subset) {
    const auto text = ReadSubsetFile(*options.subset, [] { return true; });
    if (!text) {
      Error(streams, "cannot read the subset file " + options.subset->string());
      return false;
    }
    // A file that was read but holds no characters gets its own message, apart from one that could
    // not be read.
    if (text->empty()) {
      Error(streams, u"서브셋은 한글자 이상이여야 합니다.");
      return false;
    }
    set->BuildSubset(*text);
  }
  return true;
}

}  // namespace rf::cli
