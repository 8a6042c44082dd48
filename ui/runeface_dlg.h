#pragma once
// The main window: the current font and its style controls, the preview, the status bar, and
// the commands that apply, remove and change the account.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "session/app_state.h"
#include "font/font_chooser.h"
#include "platform/common_dialogs.h"
#include "platform/dialog/combo_box.h"
#include "platform/dialog/dialog.h"
#include "platform/message_box.h"
#include "platform/module.h"
#include "platform/shell.h"
#include "session/glyph_setup.h"
#include "ui/first_dialog_folders.h"
#include "ui/colour_dlg.h"
#include "ui/rf_status_bar_ctrl.h"

namespace rf {

// What the main window is given by the application.
struct MainWindowServices {
  AppState& state;
  MessageBoxService& messages;
  Shell& shell;
  const LoadedModule* t2embed = nullptr;  // the embedded-font module
  CommonDialogs* dialogs = nullptr;       // null: the system's own
};

inline constexpr std::u16string_view kDefaultPreviewText = u"그대가 곁에 있어도 난 항상 그대가 그립다.";

class CRunefaceDlg : public CDialog {
 public:
  explicit CRunefaceDlg(MainWindowServices services, CDialog* parent = nullptr);
  ~CRunefaceDlg() override;

  // Brings the style controls in line with the current font and redraws the preview.
  void RefreshFontControls();
  // Draws the preview from the current state now; every paint draws it from that state too.
  void DrawPreview();
  // Opens a web page: through "iexplore.exe", else the desktop's handler, else a message.
  void OpenWebPage(std::u16string_view address);

  // What the window holds, for a look from outside; null until the window is built.
  GlyphSetup* Glyphs() const { return m_pGlyphs.get(); }
  CColorDlg* ColourPopup() const { return m_pColorDlg.get(); }
  CRFStatusBarCtrl* StatusBar() const { return m_pStatusBar.get(); }
  // The text that the preview shows ("보기" takes the box's text).
  const std::u16string& PreviewText() const { return m_strPreviewText; }

 protected:
  bool OnInitDialog() override;
  void OnDpiChanged() override;
  bool OnCommand(int id, int notifyCode) override;
  bool OnNotify(int id, unsigned code, int delta) override;
  bool OnSysCommand(int command) override;

 private:
  bool m_bFirstPaletteFile = true;
  bool m_bFirstFontFile = true;
  bool m_bFirstStyleFile = true;  // no style file dialog confirmed yet in this run
  // Where the file dialogs first open (the program's folder unless it is a system one).
  FirstDialogFolders firstFolders_;
  std::u16string m_strPreviewText;
  std::unique_ptr<CRFStatusBarCtrl> m_pStatusBar;
  // The current font, the glyph colours, the "/" option that the menu mirrors, and the
  // emoticon set (made once the account is chosen).
  std::unique_ptr<GlyphSetup> m_pGlyphs;
  std::unique_ptr<FontChooser> m_pFontChooser;
  std::unique_ptr<CColorDlg> m_pColorDlg;
  std::unique_ptr<CComboBox> m_comboSmoothing;
  std::unique_ptr<CComboBox> m_comboSize;
  // The faces that the fallback face dialog offers, once asked for.
  std::optional<std::vector<std::u16string>> m_fallbackFaces;
  void FillStyleLists();
  void OnStyleCommand(int id, int notifyCode);
  void OnSpin(int id, int delta);
  // Draws the preview as the current font, colours, subset, "/" option and text make it; false
  // when none can be made.
  bool PaintPreview(gdi::DeviceContext& dc, int width, int height) const;
  // Has the preview drawn again at the next paint.
  void InvalidatePreview();
  void PaintSwatch();
  void OnColoursChanged();
  void ToggleSlashOption();
  void RunAboutBox();
  // Asks a Yes/No question before a long run; true on Yes.
  bool AskBeforeRun(std::u16string_view question);
  void ApplyCurrentFont();
  void RemoveGeneratedEmoticons();
  void EditSubset();
  // 스타일 저장... and 스타일 불러오기... (ui/style_commands.cpp).
  void SaveStyle();
  void LoadStyle();
  // Where the next style file dialog opens.
  std::filesystem::path StyleDialogFolder();
  // Runs the account dialog; true when it ended with OK.
  bool RunAccountDialog(bool prefillLastUser);

  MainWindowServices services_;
  std::unique_ptr<CommonDialogs> ownCommonDialogs_;
};

}  // namespace rf
