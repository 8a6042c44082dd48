#pragma once
// The current font: its description and handle, where it came from, the file it holds in the
// system while current, the letter spacing, and a fixed plain font. Every change of style makes
// the handle again from the description and tells the window.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "font/embedded_font.h"
#include "font/font_settings.h"
#include "platform/gdi/gdi.h"

namespace rf {

enum class FontSourceKind : int { Installed = 1, TrueTypeFile = 2, EmbeddedFile = 3 };

// The face that the program starts with and draws plain text in.
inline constexpr std::u16string_view kStartFace = gdi::kSystemFace;

// The style of a font beside its face and source: what the style controls and the font dialog
// set.
struct FontStyle {
  int pixels = 12;  // the character height
  gdi::LONG weight = 0;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  gdi::BYTE charset = DEFAULT_CHARSET;
  gdi::BYTE quality = DEFAULT_QUALITY;
  int width = 0;    // the average character width in pixels; 0: the face's own
  int spacing = 0;  // the letter spacing, cut to half the height

  bool operator==(const FontStyle&) const = default;
};

class FontState {
 public:
  // `fontChanged` runs after every new font and every change of style; it may be empty.
  explicit FontState(std::function<void()> fontChanged = {});
  ~FontState();
  FontState(const FontState&) = delete;
  FontState& operator=(const FontState&) = delete;

  // The largest character height in pixels that the size list and the font dialog give.
  static constexpr int kMaxPixelSize = kLargestPixelSize;

  // The handle of the current font; empty when the last change could not make one.
  const gdi::FontHandle& Font() const { return m_font; }
  // The plain font in which "/" is drawn while the "/" option is checked.
  const gdi::FontHandle& PlainFont() const { return m_plainFont; }
  // The description from which the handle is made.
  const gdi::LOGFONTW& LogFont() const { return m_logFont; }
  // The face name of the description.
  std::u16string FaceName() const;
  // The name the user knows the font by: for an embedded font the family its file names, not the
  // private face name that keeps two fonts of one family apart.
  std::u16string ShownFaceName() const;
  // Pixels taken off each glyph's advance; at most half the character height.
  int LetterSpacing() const { return m_letterSpacing; }
  // Whether the character width was changed since the font was made.
  bool WidthCustomised() const { return m_widthCustomised; }
  FontSourceKind SourceKind() const { return m_sourceKind; }
  // The font file of a font from a file; empty for an installed font.
  const std::filesystem::path& FilePath() const { return m_filePath; }
  // The embedded font that the current font comes from; null for other sources.
  const EmbeddedFont* Embedded() const { return m_embeddedFont.get(); }
  // The height that a new font gets unless its file name says otherwise.
  int DefaultHeight() const { return m_defaultHeight; }
  // The setting of the face that draws what the font lacks (font/fallback_face.h); it stays
  // through every change of font and style.
  const std::u16string& FallbackFace() const { return m_fallbackFace; }
  // Makes the handle again with that face (when there is a font) and tells the window.
  void SetFallbackFace(std::u16string_view setting);

  // The style of the current font.
  FontStyle Style() const;

  // Style changes: each makes the handle again and tells the window.
  // Every part of the style at once, each cut as its own change would cut it.
  void SetStyle(const FontStyle& style);
  void SetBold(bool bold);
  void SetItalic(bool italic);
  void SetQuality(gdi::BYTE quality);
  // The character height in pixels; the letter spacing is cut to half of it.
  void SetPixelSize(int pixels);
  // The letter spacing, cut to half the character height.
  void SetLetterSpacing(int pixels);
  void StepLetterSpacing(int step);
  // The average character width in pixels, cut to 1 to kLargestCharWidth; marks the width as changed.
  void SetCharWidth(int pixels);
  // The first step after a new font starts from half the height; the width stays 1 to
  // kLargestCharWidth.
  void StepCharWidth(int step);

  // New fonts: each made font resets spacing and width and tells the window; when none can be
  // made, nothing changes. A null `face` fails; a null `path` means no file.
  bool CreateFromFaceName(std::optional<std::u16string_view> face, FontSourceKind kind, const std::filesystem::path* path);
  bool CreateFromLogFont(const gdi::LOGFONTW& logFont, FontSourceKind kind, const std::filesystem::path* path);
  // A face of a font file already added to the private font table, which it now holds; the
  // previous font's file or embedded font is given back first.
  bool UseTrueTypeFile(std::u16string_view face, const std::filesystem::path& path);
  // A loaded embedded font, which it now holds; the previous source is given back first.
  bool UseEmbeddedFont(std::unique_ptr<EmbeddedFont> font, const std::filesystem::path& path);
  // An installed face by name at the current default height; the previous font's file or
  // embedded font is given back once the new font is made.
  bool UseInstalledFace(std::u16string_view face);
  // An installed font chosen in the font dialog, its height cut to the largest size. A font
  // file in use was withdrawn from the private font table before the dialog opened.
  bool UseInstalledFont(gdi::LOGFONTW logFont);
  // The current face and source again at the current size, with the style undone.
  void ResetFont();
  // Gives back the current font's file or embedded font.
  void ReleaseSource();

  // The character height in pixels that a face or file name asks for, or -1.
  static int PixelSizeFromName(std::u16string_view name, bool isFileName);

 private:
  // Makes the handle from the description and tells the window.
  void Remake();
  // A handle for a description, with the fallback face.
  gdi::FontHandle MakeHandle(const gdi::LOGFONTW& logFont) const;
  void GiveBackFile();

  std::function<void()> m_fontChanged;
  bool m_widthCustomised = false;
  std::unique_ptr<EmbeddedFont> m_embeddedFont;
  gdi::FontHandle m_font;
  gdi::FontHandle m_plainFont;
  gdi::LOGFONTW m_logFont;
  int m_letterSpacing = 0;
  FontSourceKind m_sourceKind = FontSourceKind::Installed;
  std::filesystem::path m_filePath;
  int m_defaultHeight = -12;
  std::u16string m_fallbackFace;
};

// A LOGFONTW for a face name: the height, DEFAULT_CHARSET and the name (cut to 31 units).
gdi::LOGFONTW LogFontForFace(std::u16string_view face, int height);

}  // namespace rf
