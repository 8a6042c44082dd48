#pragma once
// The main window: owns the status bar and runs the account dialog while it initialises.
#include <memory>

#include "catalogue/emoticon_set.h"
#include "common/app_state.h"
#include "platform/message_box.h"
#include "platform/qt/dialog.h"
#include "subset/glyph_colours.h"
#include "ui/rf_status_bar_ctrl.h"

namespace rf {

class CRunefaceDlg : public CDialog {
  Q_OBJECT
 public:
  CRunefaceDlg(AppState& state, MessageBoxService& messages, QWidget* parent = nullptr);
  ~CRunefaceDlg() override;

  std::unique_ptr<CRFStatusBarCtrl> m_pStatusBar;
  std::unique_ptr<EmoticonSet> m_pEmoticonSet;

  // The glyph colours that the colour palette edits, and the "/" option that the menu mirrors.
  GlyphColours m_glyphColours;
  SlashOption m_slashOption;

 protected:
  bool OnInitDialog() override;
  bool OnCommand(int id, int notifyCode) override;

 private:
  void ToggleSlashOption();
  void RemoveGeneratedEmoticons();
  // Runs the account dialog; true when it ended with OK.
  bool RunAccountDialog(bool prefillLastUser);

  AppState& state_;
  MessageBoxService& messages_;
};

}  // namespace rf
