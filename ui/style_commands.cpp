// The main window's 스타일 저장... and 스타일 불러오기...: the settings it draws with, written to a
// style file that the user keeps, and read back into every control.
#include "res/resource_ids.h"
#include "session/style_setup.h"
#include "style/style_file.h"
#include "ui/runeface_dlg.h"

namespace rf {

std::filesystem::path CRunefaceDlg::StyleDialogFolder() {
  // Until one is confirmed, where the other file dialogs first open; then where the last was.
  return m_bFirstStyleFile ? firstFolders_.otherFiles : std::filesystem::path();
}

void CRunefaceDlg::SaveStyle() {
  const auto chosen = services_.dialogs->SaveFile(kStyleFileFilter, StyleDialogFolder(), kStyleFileExtension);
  if (!chosen) return;
  m_bFirstStyleFile = false;
  if (IsInEmoticonFolder(*chosen, services_.state.EmoticonFolder)) {
    services_.messages.Show(StyleInEmoticonFolderMessage(*chosen), MB_ICONWARNING | MB_OK);
    return;
  }
  const auto style = CaptureStyle(*m_pGlyphs);
  // Palette colours that no seed named were drawn again so that the style names them.
  DrawPreview();
  if (!style) {
    services_.messages.Show(StyleFontFileUnreadableMessage(m_pGlyphs->font.FilePath()), MB_ICONWARNING | MB_OK);
    return;
  }
  if (const Result saved = SaveStyleFile(*style, *chosen); !saved) {
    services_.messages.Show(StyleNotSavedMessage(*chosen, saved.error), MB_ICONWARNING | MB_OK);
  }
}

void CRunefaceDlg::LoadStyle() {
  const auto chosen = services_.dialogs->OpenFile(kStyleFileFilter, StyleDialogFolder());
  if (!chosen) return;
  m_bFirstStyleFile = false;
  const StyleReading reading = ReadStyle(*chosen);
  if (!reading.style) {
    services_.messages.Show(StyleFileErrorMessage(*chosen, reading.error), MB_ICONWARNING | MB_OK);
    return;
  }
  if (!UseStyle(*reading.style, *m_pGlyphs, *m_pFontChooser, services_.messages)) return;
  // Every control as the style says: the font's were set with the font; the "/" option, the
  // colour swatch and the preview here.
  CheckMenuItem(res::ID_OPTION_EXCLUDE_SLASH, m_pGlyphs->slash.m_checked);
  m_pColorDlg->SettingsReplaced();
  PaintSwatch();
  RefreshFontControls();
  if (!reading.unknownKeys.empty()) {
    services_.messages.Show(UnknownStyleKeysMessage(*chosen, reading.unknownKeys), MB_ICONWARNING | MB_OK);
  }
}

}  // namespace rf
