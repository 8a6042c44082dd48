/*
 * Turns a font file or an installed font into the current font held by the font state. A file goes
 * one of two ways by its kind: it is added to the private font table and a face name is taken from
 * it, or it is loaded as an embedded font whose ownership passes to the font state. A file that
 * fails these steps is reported in a message box and never reaches the font state.
 */
#include "font/font_chooser.h"

#include <memory>
#include <vector>

#include "font/font_file_kind.h"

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

bool FontChooser::LoadFontFile(std::u16string_view face) {
  if (m_context.dialogs == nullptr) return false;
  // Once a file has been chosen the folder is left empty, so the platform picks where the dialog
  // opens.
  const fs::path initialFolder = m_context.firstFontFile ? m_context.firstFolder : fs::path();
  const auto chosen = m_context.dialogs->OpenFile(FontFileFilter(), initialFolder);
  if (!chosen) return false;
  // This is the caller's own flag, held by reference. Cancelling leaves it set; a chosen file
  // clears it even if loading then fails.
  m_context.firstFontFile = false;
  return LoadFontFileAt(*chosen, face);
}

bool FontChooser::LoadFontFileAt(const fs::path& path, std::u16string_view face) {
  if (FontFileKindOf(path) == FontFileKind::Embedded) return LoadEmbeddedFile(path);
  return LoadTrueTypeFile(path, face);
}

bool FontChooser::LoadTrueTypeFile(const fs::path& path, std::u16string_view face) {
  if (gdi::AddFontResourceW(path) == 0) {
    m_context.messages.Show(kUnsupportedFontFile, MB_ICONERROR | MB_OK);
    return false;
  }
  const auto name = face.empty() ? gdi::GetFontResourceFaceName(path) : gdi::GetFontResourceFaceName(path, face);
  if (!name) {
    const std::u16string message = face.empty() ? std::u16string(kUnsupportedFontFile)
                                                : NoSuchFaceInFileMessage(face, gdi::GetFontResourceFaceNames(path));
    // Undoes the addition above; otherwise the refused file's faces would stay in the table with
    // no current font using them.
    gdi::RemoveFontResourceW(path);
    m_context.messages.Show(message, MB_ICONERROR | MB_OK);
    return false;
  }
  // On success the file stays in the table, and ChooseInstalledFont takes it out later by its
  // path.
  return m_font.UseTrueTypeFile(*name, path);
}

bool FontChooser::LoadEmbeddedFile(const fs::path& path) {
  auto font = std::make_unique<EmbeddedFont>(m_context.t2embed);
  if (!font->Load(path)) {
    m_context.messages.Show(kUnsupportedFontFile, MB_ICONERROR | MB_OK);
    return false;
  }
  return m_font.UseEmbeddedFont(std::move(font), path);
}

bool FontChooser::ChooseInstalledFont() {
  if (m_context.dialogs == nullptr) return false;
  const FontSourceKind kind = m_font.SourceKind();
  // A loaded file's faces are not offered as installed fonts.
  if (kind == FontSourceKind::TrueTypeFile) gdi::RemoveFontResourceW(m_font.FilePath());
  const auto chosen = m_context.dialogs->ChooseFont(kind == FontSourceKind::Installed ? &m_font.LogFont() : nullptr);
  if (!chosen) {
    // After a cancel the file's font is still the current one, so its faces must be put back in
    // the table.
    if (kind == FontSourceKind::TrueTypeFile) gdi::AddFontResourceW(m_font.FilePath());
    return false;
  }
  return m_font.UseInstalledFont(*chosen);
}

}  // namespace rf
