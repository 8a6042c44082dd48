#include "cli/commands.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "account/account_search.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/emoticon_set.h"
#include "catalogue/existing_emoticons.h"
#include "cli/console.h"
#include "cli/contact_sheet.h"
#include "common/app_state.h"
#include "font/font_state.h"
#include "platform/environment.h"
#include "platform/module.h"
#include "platform/text.h"
#include "platform/wine_prefix.h"
#include "subset/palette_file.h"
#include "subset/random_generator.h"
#include "subset/subset_file.h"

namespace rf::cli {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxUserIdLength = 62;

void Error(const Streams& streams, const std::string& message) {
  std::fprintf(streams.err, "runeface-cli: %s\n", message.c_str());
}

void Error(const Streams& streams, std::u16string_view message) { Error(streams, Utf16ToUtf8(message)); }

// The account's emoticon folder, found as the account dialog finds it.
std::optional<fs::path> FindAccount(const CliOptions& options, const Streams& streams) {
  if (options.folder) return *options.folder;
  const ProcessEnvironment environment;
  const WinePrefix prefix = WinePrefix::FromEnvironment(environment);
  AppState state(prefix, environment);
  if (state.GetMessengerBinFolder() == nullptr) {
    Error(streams, u"네이트온이 설치되어 있지 않습니다.");
    return std::nullopt;
  }
  const std::u16string id = Utf8ToUtf16(*options.id).substr(0, kMaxUserIdLength);
  auto folder = id.empty() ? std::nullopt : FindAccountEmoticonFolder(id, state);
  if (!folder) Error(streams, u"아이디를 찾을수 없거나 네이트온에 한번도 로그인을 하지 않으셨습니다.");
  return folder;
}

// The font dialog of the command line: the file named on it.
class CommandLineFontDialogs final : public FontDialogs {
 public:
  explicit CommandLineFontDialogs(std::optional<fs::path> file) : file_(std::move(file)) {}
  std::optional<fs::path> OpenFile(std::u16string_view, const fs::path&) override { return std::exchange(file_, std::nullopt); }
  std::optional<gdi::LOGFONTW> ChooseFont(const gdi::LOGFONTW*) override { return std::nullopt; }

 private:
  std::optional<fs::path> file_;
};

std::optional<LoadedModule> LoadEmbeddedFontModule(const fs::path& programFolder) {
  auto module = LoadedModule::Load(u"_t2embed.dll", programFolder);
  if (!module) module = LoadedModule::Load(u"t2embed.dll", programFolder);
  return module;
}

// Sets the font and its style as the font commands and the style controls of the window would.
bool SetUpFont(const CliOptions& options, FontState& font, const Streams& streams) {
  bool made = true;
  if (options.fontFile) {
    made = font.LoadFontFile();
  } else {
    made = font.CreateFromFaceName(options.face ? Utf8ToUtf16(*options.face) : std::u16string(u"굴림"),
                                   FontSourceKind::Installed, nullptr);
  }
  if (!made) {
    if (!options.fontFile) Error(streams, "cannot make the font '" + options.face.value_or("굴림") + "'");
    return false;
  }
  gdi::LOGFONTW& logFont = font.m_logFont;
  if (options.size) logFont.lfHeight = -*options.size;
  if (options.bold) logFont.lfWeight = gdi::FW_BOLD;
  if (options.italic) logFont.lfItalic = 1;
  if (options.quality) logFont.lfQuality = static_cast<gdi::BYTE>(*options.quality);
  if (options.width) {
    logFont.lfWidth = -*options.width;
    font.m_widthCustomised = true;
  }
  // The spacing is at most half the height, as the spacing control keeps it.
  const int maxSpacing = -(logFont.lfHeight / 2);
  if (options.spacing) font.m_letterSpacing = *options.spacing;
  if (font.m_letterSpacing >= maxSpacing) font.m_letterSpacing = maxSpacing;
  font.m_font = gdi::CreateFontIndirectW(logFont);
  if (!font.m_font) {
    Error(streams, "cannot make the font in that style");
    return false;
  }
  return true;
}

int RunApply(const CliOptions& options, const fs::path& folder, const fs::path& programFolder, const Streams& streams) {
  ConsoleMessageBox messages(streams.out, IDYES);
  CommandLineFontDialogs dialogs(options.fontFile);
  const std::optional<LoadedModule> module = LoadEmbeddedFontModule(programFolder);
  bool firstFontFile = true;
  FontState font(FontStateContext{messages, dialogs, module ? &*module : nullptr, programFolder, firstFontFile, {}});
  if (!SetUpFont(options, font, streams)) return kExitFailure;

  GlyphColours colours;
  SlashOption slash;
  slash.m_checked = !options.includeSlash;
  if (options.colour) {
    colours.m_colour = static_cast<COLORREF>(ParseHexColour(Utf8ToUtf16(*options.colour)));
  } else if (options.palette) {
    if (!LoadPaletteFile(*options.palette, colours)) {
      Error(streams, kPaletteUnreadable);
      return kExitFailure;
    }
    colours.m_randomPalette = true;
  }

  EmoticonSet set(colours, slash, ProgramRandom(), CatalogueContext{folder, messages});
  if (options.subset) {
    const auto text = ReadSubsetFile(*options.subset, [] { return true; });
    if (!text) {
      Error(streams, "cannot read the subset file " + options.subset->string());
      return kExitFailure;
    }
    if (text->empty()) {
      Error(streams, u"서브셋은 한글자 이상이여야 합니다.");
      return kExitFailure;
    }
    set.BuildSubset(*text);
  }

  TerminalProgress progress(streams.err);
  const ApplyResult result = set.Apply(ApplyInputs{font, colours, slash, progress, {}});
  if (!result.catalogueWritten) return kExitFailure;
  std::fprintf(streams.out, "catalogue: %s\n", CataloguePath(folder).c_str());
  if (options.sheet) {
    std::string error;
    if (!WriteContactSheet(folder, *options.sheet, error)) {
      Error(streams, error);
      return kExitFailure;
    }
    std::fprintf(streams.out, "contact sheet: %s\n", options.sheet->c_str());
  }
  return result.notApplied.empty() ? kExitDone : kExitSomeNotApplied;
}

}  // namespace

int RunCommand(const CliOptions& options, const fs::path& programFolder, Streams streams) {
  const auto folder = FindAccount(options, streams);
  if (!folder) return kExitFailure;
  std::error_code ec;
  if (!fs::is_directory(folder->parent_path().empty() ? fs::path(".") : folder->parent_path(), ec)) {
    Error(streams, "no such account folder: " + folder->parent_path().string());
    return kExitFailure;
  }
  switch (options.command) {
    case Command::Apply:
      return RunApply(options, *folder, programFolder, streams);
    case Command::Remove: {
      ConsoleMessageBox messages(streams.out, IDYES);
      const GlyphColours colours;
      const SlashOption slash;
      EmoticonSet set(colours, slash, ProgramRandom(), CatalogueContext{*folder, messages});
      return set.RemoveGenerated() ? kExitDone : kExitFailure;
    }
    case Command::Check: {
      ConsoleMessageBox messages(streams.out, options.answerYes.value_or(false) ? IDYES : IDNO);
      return CheckExistingEmoticons(*folder, messages) ? kExitDone : kExitFailure;
    }
    default:
      return kExitUsage;
  }
}

}  // namespace rf::cli
