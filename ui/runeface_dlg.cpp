#include "ui/runeface_dlg.h"

#include "catalogue/existing_emoticons.h"
#include "res/resource_ids.h"
#include "subset/random_generator.h"
#include "ui/user_dlg.h"

namespace rf {

CRunefaceDlg::CRunefaceDlg(AppState& state, MessageBoxService& messages, QWidget* parent)
    : CDialog(res::IDD_RUNEFACE_DIALOG, parent), state_(state), messages_(messages) {}

CRunefaceDlg::~CRunefaceDlg() = default;

bool CRunefaceDlg::OnInitDialog() {
  m_pStatusBar = std::make_unique<CRFStatusBarCtrl>();
  m_pStatusBar->Create(Client(), 0);

  if (!RunAccountDialog(true)) {
    // Cancelled at start-up: the window is never shown and the program ends.
    EndDialog(res::IDCANCEL);
  }
  m_pStatusBar->SetupParts();
  m_pStatusBar->SetText(1, QStringLiteral("준비"));
  m_pEmoticonSet = std::make_unique<EmoticonSet>(m_glyphColours, m_slashOption, ProgramRandom(),
                                                 CatalogueContext{state_.EmoticonFolder, messages_});
  return true;
}

bool CRunefaceDlg::RunAccountDialog(bool prefillLastUser) {
  CUserDlg dialog(state_, messages_, m_pStatusBar.get(), this);
  dialog.PrefillLastUser = prefillLastUser;
  dialog.AccountChosen = [this] { CheckExistingEmoticons(state_.EmoticonFolder, messages_); };
  return dialog.DoModal() == res::IDOK;
}

bool CRunefaceDlg::OnCommand(int id, int notifyCode) {
  switch (id) {
    case res::ID_FILE_CHANGE_USER:
      RunAccountDialog(false);
      break;
    case res::ID_OPTION_EXCLUDE_SLASH:
      ToggleSlashOption();
      break;
    case res::IDC_REMOVE:
      RemoveGeneratedEmoticons();
      break;
    default:
      break;
  }
  return CDialog::OnCommand(id, notifyCode);
}

void CRunefaceDlg::ToggleSlashOption() {
  m_slashOption.m_checked = !m_slashOption.m_checked;
  CheckMenuItem(res::ID_OPTION_EXCLUDE_SLASH, m_slashOption.m_checked);
}

void CRunefaceDlg::RemoveGeneratedEmoticons() {
  if (messages_.Show(u"이모티콘 글꼴을 삭제하시겠습니까?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  if (m_pEmoticonSet) m_pEmoticonSet->RemoveGenerated();
}

}  // namespace rf
