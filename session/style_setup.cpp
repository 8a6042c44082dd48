/*
 * Puts a style into the live drawing state and takes one out of it again. UseStyle checks the font
 * first, then sets the fallback face, the font, its size and weight, the colours and, when a set
 * exists, the subset; a refusal comes before the colours or the subset are touched. The subset
 * goes last because it is built with the "/" option already in place. CaptureStyle reads the same
 * state back into a Style, which SaveStyleFile writes as text.
 */
#include "session/style_setup.h"

#include "catalogue/catalogue_file.h"
#include "catalogue/folder_operation.h"
#include "catalogue/operation_messages.h"
#include "font/fallback_face.h"
#include "font/font_file_kind.h"
#include "font/known_faces.h"
#include "platform/file_names.h"
#include "platform/folder_files.h"
#include "platform/text.h"
#include "session/style_fallback_face.h"
#include "style/sha256.h"

namespace rf {

namespace fs = std::filesystem;

StyleReading ReadStyle(const fs::path& path) {
  StyleReading reading = ReadStyleFile(path);
  // The style "styles/a.txt" naming "fonts/b.ttf" gives "styles/fonts/b.ttf". A style path without
  // a folder has an empty parent, which leaves the font path relative to the current folder.
  if (reading.style && !reading.style->fontFile.empty() && reading.style->fontFile.is_relative()) {
    reading.style->fontFile = path.parent_path() / reading.style->fontFile;
  }
  return reading;
}

std::optional<std::u16string> StyleFontProblem(const Style& style) {
  const bool namesFallback = !style.fallbackFace.empty() && style.fallbackFace != kNoFallbackFace;
  // The faces are listed just when a name has to be looked up: a font file without a named
  // fallback face goes straight to the digest.
  if (style.fontFile.empty() || namesFallback) {
    const KnownFaces faces = ListKnownFaces();
    if (style.fontFile.empty() && !IsKnownFace(faces, style.face)) return u"스타일의 글꼴이 이 컴퓨터에 없습니다: " + style.face;
    if (namesFallback && !IsKnownFace(faces, style.fallbackFace)) {
      return u"스타일의 대체 글꼴이 이 컴퓨터에 없습니다: " + style.fallbackFace;
    }
    if (style.fontFile.empty()) return std::nullopt;
  }
  const std::u16string file = PathToUtf16(style.fontFile);
  const auto digest = FileSha256Hex(style.fontFile);
  if (!digest) {
    if (digest.error() == std::errc::no_such_file_or_directory) return u"스타일의 글꼴 파일이 없습니다.\n" + file;
    return u"스타일의 글꼴 파일을 읽을 수 없습니다.\n" + file;
  }
  // Compared as text, which works because the style reader lowers the digits and FileSha256Hex
  // gives lower-case ones.
  if (!style.fontSha256.empty() && *digest != style.fontSha256) {
    return u"스타일의 글꼴 파일이 스타일을 저장할 때의 파일과 다릅니다 (SHA-256이 다릅니다).\n" + file;
  }
  return std::nullopt;
}

bool UseStyleFont(const Style& style, FontState& font, FontChooser& chooser) {
  if (style.fontFile.empty()) return font.UseInstalledFace(style.face);
  // An embedded font has one face, under a name the module makes up: the name is not asked for.
  const bool embedded = FontFileKindOf(style.fontFile) == FontFileKind::Embedded;
  return chooser.LoadFontFileAt(style.fontFile, embedded ? std::u16string_view() : std::u16string_view(style.face));
}

FontStyle FontStyleOf(const Style& style) {
  return FontStyle{style.size,
                   style.weight,
                   style.italic,
                   style.underline,
                   style.strikeout,
                   static_cast<gdi::BYTE>(style.charset),
                   static_cast<gdi::BYTE>(style.quality),
                   style.width,
                   style.spacing};
}

void UseStyleColours(const Style& style, GlyphSetup& glyphs) {
  glyphs.colours.UseColour(style.colour);
  glyphs.colours.UsePalette(style.paletteName, style.palette);  // changes nothing for no palette
  glyphs.effects = style.effects;
  glyphs.slash.m_checked = style.slashExcluded;
}

void UseStyleSubset(const Style& style, EmoticonSet& set, std::uint32_t seed) {
  // No subset and an empty subset differ: the first builds the built-in default, the second passes
  // on an empty text.
  if (style.subset) {
    set.BuildSubset(*style.subset);
  } else {
    set.BuildSubset();
  }
  set.ColourFromSeed(seed);
}

bool UseStyle(const Style& style, GlyphSetup& glyphs, FontChooser& chooser, MessageBoxService& messages) {
  if (const auto problem = StyleFontProblem(style)) {
    messages.Show(*problem, MB_ICONWARNING | MB_OK);
    return false;
  }
  // The fallback face before the font, which is made with it; given back when the font cannot be.
  const std::u16string fallbackBefore = StyleFallbackFace(glyphs);
  UseStyleFallbackFace(glyphs, style.fallbackFace);
  if (!UseStyleFont(style, glyphs.font, chooser)) {
    UseStyleFallbackFace(glyphs, fallbackBefore);
    // For a font file the chooser has already said why, so a message here would be a second one.
    if (style.fontFile.empty()) messages.Show(u"스타일의 글꼴을 만들 수 없습니다: " + style.face, MB_ICONWARNING | MB_OK);
    return false;
  }
  glyphs.font.SetStyle(FontStyleOf(style));
  UseStyleColours(style, glyphs);
  // Before a set is made the style's subset and seed are not applied here; UseStyleSubset can do
  // it afterwards.
  if (EmoticonSet* set = glyphs.Set()) UseStyleSubset(style, *set, style.seed);
  return true;
}

ResultOr<Style> CaptureStyle(GlyphSetup& glyphs) {
  Style style;
  const FontState& font = glyphs.font;
  style.face = font.FaceName();
  if (font.SourceKind() != FontSourceKind::Installed) {
    std::error_code ec;
    // Absolute, because ReadStyle looks for a relative font path from the style file's folder, not
    // from the current one.
    const fs::path absolute = fs::absolute(font.FilePath(), ec);
    style.fontFile = ec ? font.FilePath() : absolute;
    const auto digest = FileSha256Hex(font.FilePath());
    if (!digest) return digest.error();
    style.fontSha256 = *digest;
  }
  const FontStyle fontStyle = font.Style();
  style.size = fontStyle.pixels;
  style.weight = fontStyle.weight;
  style.italic = fontStyle.italic;
  style.underline = fontStyle.underline;
  style.strikeout = fontStyle.strikeout;
  style.charset = fontStyle.charset;
  style.quality = fontStyle.quality;
  style.width = fontStyle.width;
  style.spacing = fontStyle.spacing;

  style.colour = glyphs.colours.Colour();
  // With a single colour the palette stays empty and the seed 0, so using the style later leaves
  // the palette alone.
  if (glyphs.colours.RandomPalette()) {
    style.paletteName = glyphs.colours.PaletteName();
    style.palette = glyphs.colours.Palette();
    if (EmoticonSet* set = glyphs.Set()) {
      // This can recolour the live set, which is why `glyphs` is not const.
      if (!set->ColourSeed()) set->AssignColours();
      style.seed = set->ColourSeed().value_or(0);
    }
  }
  style.effects = glyphs.effects;
  style.fallbackFace = StyleFallbackFace(glyphs);
  style.slashExcluded = glyphs.slash.m_checked;
  if (const EmoticonSet* set = glyphs.Set(); set != nullptr && !set->SubsetIsDefault()) {
    style.subset = std::u16string(set->Subset());
  }
  return style;
}

Result SaveStyleFile(const Style& style, const fs::path& path) { return ReplaceWholeFile(path, StyleFileText(style)); }

bool IsInEmoticonFolder(const fs::path& path, const fs::path& emoticonFolder) {
  std::error_code ec;
  // Made absolute before its parent is taken, since a bare file name has none. The folder need not
  // exist yet: weakly_canonical() resolves the part that does.
  fs::path folder = fs::weakly_canonical(fs::absolute(path, ec).parent_path(), ec);
  if (ec) folder = path.parent_path();
  const auto same = [](const fs::path& a, const fs::path& b) {
    std::error_code error;
    // equivalent() fails for a path that does not exist; the spelling, normalised and without
    // regard to case, then decides.
    return (fs::equivalent(a, b, error) && !error) ||
           EqualsIgnoringCase(PathToUtf16(a.lexically_normal()), PathToUtf16(b.lexically_normal()));
  };
  if (!emoticonFolder.empty() && (same(folder, emoticonFolder) || same(folder, PictureBackupFolder(emoticonFolder)))) return true;
  // A folder counts when it holds the catalogue itself, or when its parent does and it is that
  // parent's Backup folder. Another subfolder of an account does not match.
  for (const fs::path& account : {folder, folder.parent_path()}) {
    if (FindEntryIgnoringCase(account, kCatalogueFileName) && (account == folder || same(folder, PictureBackupFolder(account)))) {
      return true;
    }
  }
  return false;
}

std::u16string StyleFontFileUnreadableMessage(const fs::path& font) {
  return u"글꼴 파일을 읽을 수 없어 스타일을 저장하지 않았습니다.\n" + PathToUtf16(font);
}

std::u16string StyleNotSavedMessage(const fs::path& path, std::error_code cause) {
  return u"스타일을 저장할 수 없습니다.\n" + PathToUtf16(path) + u"\n" + FileErrorCause(cause);
}

std::u16string StyleInEmoticonFolderMessage(const fs::path& path) {
  return u"스타일 파일은 이모티콘 폴더에 저장하지 않습니다. 다른 폴더를 고르세요.\n" + PathToUtf16(path);
}

}  // namespace rf
