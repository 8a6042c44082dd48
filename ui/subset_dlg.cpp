/*
 * Edits the emoticon set's subset as text in a field and writes it back only through Confirm().
 * Resetting and loading a file replace just the field's text, so cancelling afterwards leaves the
 * set's subset as it was. OK confirms the text as it stands, while the add command joins further
 * characters to it first.
 */
#include "ui/subset_dlg.h"

#include "platform/text.h"
#include "res/resource_ids.h"
#include "res/dialog_templates.h"
#include "session/program_messages.h"
#include "subset/default_subset.h"
#include "subset/subset_file.h"

namespace rf {

CSubsetDlg::CSubsetDlg(EmoticonSet& set, CommonDialogs& dialogs, MessageBoxService& messages,
                       const std::filesystem::path& startFolder, CDialog* parent)
    : CDialog(res::DialogTemplateOf(res::IDD_SUBSET), parent),
      set_(set),
      dialogs_(dialogs),
      messages_(messages),
      startFolder_(startFolder) {}

// The reverse of SetEditorText(): the field holds LF breaks, while the subset handed on has CR LF.
std::u16string CSubsetDlg::EditorText() const { return LfToCrLf(GetDlgItemText(res::IDC_SUBSET_TEXT)); }

// The editor breaks lines at LF; a CR LF pair is one break.
void CSubsetDlg::SetEditorText(std::u16string_view text) { SetDlgItemText(res::IDC_SUBSET_TEXT, CrLfToLf(text)); }

bool CSubsetDlg::OnInitDialog() {
  SetEditorText(set_.Subset());
  SetDlgItemText(res::IDC_SUBSET_ADD_TEXT, textToAdd_);
  SetDlgItemFocus(res::IDC_SUBSET_TEXT);
  return true;
}

// Empty text shows a message and leaves the dialog open, with the set untouched.
void CSubsetDlg::Confirm(std::u16string_view text) {
  if (text.empty()) {
    messages_.Show(kSubsetEmpty, MB_OK);
    return;
  }
  set_.ConfirmSubset(text);
  EndDialog(IDOK);
}

void CSubsetDlg::OnOK() {
  // Enter in the field of characters to add means 추가.
  if (GetFocusedDlgItem() == res::IDC_SUBSET_ADD_TEXT) {
    AddAndConfirm();
    return;
  }
  Confirm(EditorText());
}

void CSubsetDlg::AddAndConfirm() {
  const std::u16string text = EditorText();
  // Lacking characters are worked out against the field's present text, not the set's stored
  // subset, so unconfirmed edits count.
  Confirm(text + set_.LackingFrom(text, GetDlgItemText(res::IDC_SUBSET_ADD_TEXT)));
}

bool CSubsetDlg::OnCommand(int id, int notifyCode) {
  if (id == res::IDC_SUBSET_RESET) {
    if (messages_.Show(u"초기값을 불러오시겠습니까?", MB_YESNO | MB_ICONQUESTION) == IDYES) SetEditorText(DefaultSubset);
  } else if (id == res::IDC_SUBSET_LOAD) {
    LoadSubsetFile();
  } else if (id == res::IDC_SUBSET_ADD) {
    AddAndConfirm();
  }
  return CDialog::OnCommand(id, notifyCode);
}

bool CSubsetDlg::LoadSubsetFile() {
  const auto chosen = dialogs_.OpenFile(kSubsetFileFilter, startFolder_);
  if (!chosen) return false;
  const auto text =
      ReadSubsetFile(*chosen, [this] { return messages_.Show(kLargeSubsetQuestion, MB_YESNO | MB_ICONWARNING) == IDYES; });
  if (!text) {
    // When SubsetFileMessage() yields nothing, the load ends silently; either way the field keeps
    // its text.
    if (const auto message = SubsetFileMessage(*chosen, text.error())) messages_.Show(*message, MB_ICONWARNING | MB_OK);
    return false;
  }
  SetEditorText(*text);
  return true;
}

}  // namespace rf
