/*
 * Keeps one current font as a description, m_logFont, with the handle made from it and the source
 * it depends on. The style setters edit the description and end in Remake, while new fonts go
 * through CreateFromLogFont, which replaces description, handle, source kind and path together.
 * Both ways use MakeHandle, so the fallback face applies to either. Remake calls m_fontChanged
 * even when no handle came out; CreateFromLogFont calls it only on success. The setters take
 * positive pixels for height and width but store them negated.
 */
#include "font/font_state.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "font/fallback_face.h"
#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

gdi::LOGFONTW LogFontForFace(std::u16string_view face, int height) {
  gdi::LOGFONTW logFont;
  logFont.lfHeight = height;
  logFont.lfCharSet = DEFAULT_CHARSET;
  gdi::SetFaceName(logFont, face);
  return logFont;
}

namespace {

// The most letter spacing a height allows: half the height, truncated.
int MaxSpacing(gdi::LONG height) { return -(height / 2); }

}  // namespace

FontState::FontState(std::function<void()> fontChanged) : m_fontChanged(std::move(fontChanged)) {
  m_plainFont = gdi::CreateFontIndirectW(LogFontForFace(kStartFace, -12));
}

FontState::~FontState() {
  // The handles go before the file behind them, and the path goes last because GiveBackFile reads
  // it.
  m_plainFont.reset();
  m_font.reset();
  GiveBackFile();
  m_filePath.clear();
}

std::u16string FontState::FaceName() const { return gdi::FaceNameOf(m_logFont); }

gdi::FontHandle FontState::MakeHandle(const gdi::LOGFONTW& logFont) const {
  return gdi::CreateFontWithFallback(logFont, FallbackFaceFor(m_fallbackFace));
}

std::u16string FontState::ShownFaceName() const {
  std::u16string face = FaceName();
  if (m_sourceKind != FontSourceKind::EmbeddedFile) return face;
  std::u16string family = gdi::FamilyOfPrivateMemoryFont(face);
  return family.empty() ? face : family;
}

void FontState::Remake() {
  // The result is not examined: without a font the preview draws with none.
  m_font = MakeHandle(m_logFont);
  if (m_fontChanged) m_fontChanged();
}

// Height and width come back as magnitudes, the form SetStyle takes: an lfHeight of -16 reads as
// 16 and is stored as -16 again.
FontStyle FontState::Style() const {
  return FontStyle{std::abs(m_logFont.lfHeight), m_logFont.lfWeight,          m_logFont.lfItalic != 0,
                   m_logFont.lfUnderline != 0,   m_logFont.lfStrikeOut != 0,  m_logFont.lfCharSet,
                   m_logFont.lfQuality,          std::abs(m_logFont.lfWidth), m_letterSpacing};
}

void FontState::SetStyle(const FontStyle& style) {
  m_font.reset();
  m_logFont.lfHeight = -std::clamp(style.pixels, 1, kMaxPixelSize);
  m_logFont.lfWeight = style.weight;
  m_logFont.lfItalic = style.italic ? 1 : 0;
  m_logFont.lfUnderline = style.underline ? 1 : 0;
  m_logFont.lfStrikeOut = style.strikeout ? 1 : 0;
  m_logFont.lfCharSet = style.charset;
  m_logFont.lfQuality = style.quality;
  m_widthCustomised = style.width != 0;
  // Zero keeps the face's own width and lets the next StepCharWidth start from half the height.
  // Other values are cut before they are negated, so -5 is stored as -1.
  m_logFont.lfWidth = m_widthCustomised ? -std::clamp(style.width, 1, kLargestCharWidth) : 0;
  // Has to follow the new height, which sets the limit: 13 pixels allow 6, as -13 / 2 truncates to
  // -6. There is no lower limit.
  m_letterSpacing = std::min(style.spacing, MaxSpacing(m_logFont.lfHeight));
  Remake();
}

void FontState::SetFallbackFace(std::u16string_view setting) {
  m_fallbackFace = std::u16string(setting);
  // Without a handle the setting is only stored, and MakeHandle reads it when the next font is
  // made.
  if (!m_font) return;
  m_font.reset();
  Remake();
}

void FontState::SetBold(bool bold) {
  m_font.reset();
  // 0 is FW_DONTCARE, which leaves the weight to the font mapper instead of asking for FW_NORMAL.
  m_logFont.lfWeight = bold ? FW_BOLD : 0;
  Remake();
}

void FontState::SetItalic(bool italic) {
  m_font.reset();
  m_logFont.lfItalic = italic ? 1 : 0;
  Remake();
}

void FontState::SetQuality(gdi::BYTE quality) {
  m_font.reset();
  m_logFont.lfQuality = quality;
  Remake();
}

void FontState::SetPixelSize(int pixels) {
  m_font.reset();
  m_logFont.lfHeight = -pixels;
  // Going from 20 pixels to 12 cuts a spacing of 8 to 6.
  m_letterSpacing = std::min(m_letterSpacing, MaxSpacing(m_logFont.lfHeight));
  Remake();
}

void FontState::SetLetterSpacing(int pixels) {
  m_font.reset();
  m_letterSpacing = std::min(pixels, MaxSpacing(m_logFont.lfHeight));
  Remake();
}

// Steps from the value already cut, so steps past the limit do not add up: at 12 pixels high, 6 +
// 1 stays 6, and a step of -1 then gives 5.
void FontState::StepLetterSpacing(int step) { SetLetterSpacing(m_letterSpacing + step); }

void FontState::SetCharWidth(int pixels) {
  m_font.reset();
  // Negative like the height; the system reads the magnitude.
  m_logFont.lfWidth = -std::clamp(pixels, 1, kLargestCharWidth);
  m_widthCustomised = true;
  Remake();
}

void FontState::StepCharWidth(int step) {
  m_font.reset();
  // The first change after a new font starts from half the height, negative like it.
  if (!m_widthCustomised) {
    m_logFont.lfWidth = m_logFont.lfHeight / 2;
    m_widthCustomised = true;
  }
  // Widths are negative here, so a positive step narrows: at height -12 the first step of 1 gives
  // -6 + 1 = -5. The upper bound of -1 keeps the width from reaching 0, which would mean the
  // face's own.
  m_logFont.lfWidth = std::clamp(m_logFont.lfWidth + step, -kLargestCharWidth, -1);
  Remake();
}

// Leaves m_filePath and m_sourceKind as they are, so the caller must clear the path or a second
// call would remove the same file again.
void FontState::GiveBackFile() {
  if (m_sourceKind == FontSourceKind::TrueTypeFile && !m_filePath.empty()) gdi::RemoveFontResourceW(m_filePath);
  if (m_sourceKind == FontSourceKind::EmbeddedFile) m_embeddedFont.reset();
}

bool FontState::UseTrueTypeFile(std::u16string_view face, const fs::path& path) {
  // This clears m_filePath, so `path` must not be a reference obtained from FilePath().
  ReleaseSource();
  CreateFromFaceName(face, FontSourceKind::TrueTypeFile, &path);
  return true;
}

bool FontState::UseEmbeddedFont(std::unique_ptr<EmbeddedFont> font, const fs::path& path) {
  ReleaseSource();
  m_embeddedFont = std::move(font);
  // `font` must not be null, as its name is read here.
  const std::u16string name = m_embeddedFont->m_name;
  CreateFromFaceName(name, FontSourceKind::EmbeddedFile, &path);
  return true;
}

bool FontState::UseInstalledFace(std::u16string_view face) {
  // Made first, so that a face that cannot be made leaves the current font and its file in place.
  if (!MakeHandle(LogFontForFace(face, m_defaultHeight))) return false;
  ReleaseSource();
  return CreateFromFaceName(face, FontSourceKind::Installed, nullptr);
}

bool FontState::UseInstalledFont(gdi::LOGFONTW logFont) {
  m_font.reset();
  if (m_sourceKind == FontSourceKind::EmbeddedFile) m_embeddedFont.reset();
  // With the path empty, a later GiveBackFile does not try to remove a font file that is already
  // withdrawn.
  m_filePath.clear();
  if (std::abs(logFont.lfHeight) > kMaxPixelSize) logFont.lfHeight = -kMaxPixelSize;
  return CreateFromLogFont(logFont, FontSourceKind::Installed, nullptr);
}

void FontState::ResetFont() {
  m_font.reset();
  const int savedDefault = m_defaultHeight;
  // CreateFromFaceName takes its height from m_defaultHeight, so the current size stands in for
  // the default during the call. m_fontChanged runs inside that call and sees the temporary value.
  m_defaultHeight = -std::abs(m_logFont.lfHeight);
  const std::u16string face = FaceName();
  const fs::path path = m_filePath;
  CreateFromFaceName(face, m_sourceKind, path.empty() ? nullptr : &path);
  m_defaultHeight = savedDefault;
}

bool FontState::CreateFromFaceName(std::optional<std::u16string_view> face, FontSourceKind kind, const fs::path* path) {
  if (!face) return false;
  int height = m_defaultHeight;
  if (kind == FontSourceKind::EmbeddedFile && path != nullptr) {
    // The file name is asked first and the face name only when it gives no size. A file name
    // ending in "-10.eot" gives 13, so the height becomes -13.
    int n = PixelSizeFromName(PathToUtf16(*path), true);
    if (n < 0) n = PixelSizeFromName(*face, false);
    if (n > 0) height = -n;
  }
  return CreateFromLogFont(LogFontForFace(*face, height), kind, path);
}

bool FontState::CreateFromLogFont(const gdi::LOGFONTW& logFont, FontSourceKind kind, const fs::path* path) {
  // Made before any member is touched, so a failure returns with the state unchanged.
  gdi::FontHandle font = MakeHandle(logFont);
  if (!font) return false;
  m_filePath = path != nullptr ? *path : fs::path();
  m_font = std::move(font);
  m_sourceKind = kind;
  m_logFont = logFont;
  m_widthCustomised = false;
  m_letterSpacing = 0;
  if (m_fontChanged) m_fontChanged();
  return true;
}

void FontState::ReleaseSource() {
  m_font.reset();
  GiveBackFile();
  m_filePath.clear();
}

int FontState::PixelSizeFromName(std::u16string_view name, bool isFileName) {
  if (name.size() < 3) return -1;
  int points = -1;
  if (name == u"quorix2007-10") {
    points = 9;  // its trailing digits alone would say 10
  } else {
    std::size_t end = name.size();
    if (isFileName) {
      end = name.rfind(u'.');
      if (end == std::u16string_view::npos) return -1;
    }
    // Keeps the three reads below inside the name; "a.eot" has only one character before the dot.
    if (end < 3) return -1;
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    const char16_t u1 = name[end - 1];
    const char16_t u2 = name[end - 2];
    const char16_t u3 = name[end - 3];
    // Takes one or two trailing digits; a run of three or more, as in "font123", is no size.
    if (!isDigit(u3) && isDigit(u2) && isDigit(u1)) {
      points = (u2 - u'0') * 10 + (u1 - u'0');
    } else if (!isDigit(u2) && isDigit(u1)) {
      points = u1 - u'0';
    } else {
      return -1;
    }
  }
  // The accepted range gives 8 pixels for 6 and 26 for 19.
  if (points < 6 || points > 19) return -1;
  // 100 pixels to 72 points, computed in double, kept in single precision, rounded down.
  const float pixels = static_cast<float>(points / 72.0 * 100.0);
  return static_cast<int>(std::floor(pixels));
}

}  // namespace rf
