#include "font/font_state.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

namespace {

// For a font file that has no face of the name asked for: the faces that it has.
std::u16string NoSuchFaceInFileMessage(std::u16string_view face, const std::vector<std::u16string>& facesInFile) {
  std::u16string message = u"글꼴 파일에 \"" + std::u16string(face) + u"\" 글꼴이 없습니다. 이 파일의 글꼴: ";
  for (std::size_t i = 0; i < facesInFile.size(); ++i) {
    if (i > 0) message += u", ";
    message += facesInFile[i];
  }
  return message;
}

}  // namespace

gdi::LOGFONTW LogFontForFace(std::u16string_view face, int height) {
  gdi::LOGFONTW logFont;
  logFont.lfHeight = height;
  logFont.lfCharSet = gdi::DEFAULT_CHARSET;
  const std::size_t length = std::min<std::size_t>(face.size(), gdi::LF_FACESIZE - 1);
  std::copy_n(face.begin(), length, logFont.lfFaceName);
  logFont.lfFaceName[length] = u'\0';
  return logFont;
}

FontState::FontState(FontStateContext context) : m_context(std::move(context)) {
  m_plainFont = gdi::CreateFontIndirectW(LogFontForFace(u"굴림", -12));
}

FontState::~FontState() {
  m_plainFont.reset();
  m_font.reset();
  GiveBackFile();
  m_filePath.clear();
}

std::u16string FontState::FaceName() const {
  std::u16string name;
  for (int i = 0; i < gdi::LF_FACESIZE && m_logFont.lfFaceName[i] != u'\0'; ++i) name.push_back(m_logFont.lfFaceName[i]);
  return name;
}

void FontState::GiveBackFile() {
  if (m_sourceKind == FontSourceKind::TrueTypeFile && !m_filePath.empty()) gdi::RemoveFontResourceW(m_filePath);
  if (m_sourceKind == FontSourceKind::EmbeddedFile) m_embeddedFont.reset();
}

bool FontState::LoadFontFile(std::u16string_view face) {
  const fs::path initialFolder = m_context.firstFontFile ? m_context.programFolder : fs::path();
  const auto chosen = m_context.dialogs.OpenFile(kFontFileFilter, initialFolder);
  if (!chosen) return false;
  m_context.firstFontFile = false;

  const FontFileKind kind = FontFileKindOf(*chosen);
  if (kind == FontFileKind::Embedded) return LoadEmbeddedFile(*chosen);
  return LoadTrueTypeFile(*chosen, kind, face);
}

bool FontState::LoadTrueTypeFile(const fs::path& path, FontFileKind kind, std::u16string_view face) {
  if (gdi::AddFontResourceW(path) == 0) {
    // A .ttf that is no font fails without a word, as it always has; the other kinds say so, since
    // one may be a format that this FreeType was built without.
    if (kind != FontFileKind::TrueType) m_context.messages.Show(kUnsupportedFontFile, MB_ICONERROR | MB_OK);
    return false;
  }
  const auto name = face.empty() ? gdi::GetFontResourceFaceName(path) : gdi::GetFontResourceFaceName(path, face);
  if (!name) {
    const std::u16string message =
        face.empty() ? std::u16string(kUnsupportedFontFile) : NoSuchFaceInFileMessage(face, gdi::GetFontResourceFaceNames(path));
    gdi::RemoveFontResourceW(path);
    m_context.messages.Show(message, MB_ICONERROR | MB_OK);
    return false;
  }
  ReleaseSource();
  CreateFromFaceName(*name, FontSourceKind::TrueTypeFile, &path);
  return true;
}

bool FontState::LoadEmbeddedFile(const fs::path& path) {
  auto font = std::make_unique<EmbeddedFont>(m_context.t2embed);
  if (!font->Load(path)) {
    m_context.messages.Show(kUnsupportedFontFile, MB_ICONERROR | MB_OK);
    return false;
  }
  ReleaseSource();
  m_embeddedFont = std::move(font);
  const std::u16string name = m_embeddedFont->m_name;
  CreateFromFaceName(name, FontSourceKind::EmbeddedFile, &path);
  return true;
}

bool FontState::ChooseInstalledFont() {
  const bool fromCurrent = m_sourceKind == FontSourceKind::Installed;
  // A loaded file's faces are not offered as installed fonts.
  if (m_sourceKind == FontSourceKind::TrueTypeFile) gdi::RemoveFontResourceW(m_filePath);
  const auto chosen = m_context.dialogs.ChooseFont(fromCurrent ? &m_logFont : nullptr);
  if (!chosen) {
    if (m_sourceKind == FontSourceKind::TrueTypeFile) gdi::AddFontResourceW(m_filePath);
    return false;
  }
  m_font.reset();
  if (m_sourceKind == FontSourceKind::EmbeddedFile) m_embeddedFont.reset();
  m_filePath.clear();

  gdi::LOGFONTW logFont = *chosen;
  if (std::abs(logFont.lfHeight) > m_maxPixelSize) logFont.lfHeight = -m_maxPixelSize;
  return CreateFromLogFont(logFont, FontSourceKind::Installed, nullptr);
}

void FontState::ResetFont() {
  m_font.reset();
  const int savedDefault = m_defaultHeight;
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
    int n = PixelSizeFromName(PathToUtf16(*path), true);
    if (n < 0) n = PixelSizeFromName(*face, false);
    if (n > 0) height = -n;
  }
  return CreateFromLogFont(LogFontForFace(*face, height), kind, path);
}

bool FontState::CreateFromLogFont(const gdi::LOGFONTW& logFont, FontSourceKind kind, const fs::path* path) {
  gdi::FontHandle font = gdi::CreateFontIndirectW(logFont);
  if (!font) return false;
  m_filePath = path != nullptr ? *path : fs::path();
  m_font = std::move(font);
  m_sourceKind = kind;
  m_logFont = logFont;
  m_widthCustomised = false;
  m_letterSpacing = 0;
  if (m_context.refreshFontControls) m_context.refreshFontControls();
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
    if (end < 3) return -1;
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    const char16_t u1 = name[end - 1];
    const char16_t u2 = name[end - 2];
    const char16_t u3 = name[end - 3];
    if (!isDigit(u3) && isDigit(u2) && isDigit(u1)) {
      points = (u2 - u'0') * 10 + (u1 - u'0');
    } else if (!isDigit(u2) && isDigit(u1)) {
      points = u1 - u'0';
    } else {
      return -1;
    }
  }
  if (points < 6 || points > 19) return -1;
  // 100 pixels to 72 points, computed in double, kept in single precision, rounded down.
  const float pixels = static_cast<float>(points / 72.0 * 100.0);
  return static_cast<int>(std::floor(pixels));
}

}  // namespace rf
