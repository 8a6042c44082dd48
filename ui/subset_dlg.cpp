#include "ui/subset_dlg.h"

#include "res/resource_ids.h"
#include "setup/program_messages.h"
#include "subset/default_subset.h"
#include "subset/subset_file.h"

namespace rf {

CSubsetDlg::CSubsetDlg(EmoticonSet& set, CommonDialogs& dialogs, MessageBoxService& messages,
                       const std::filesystem::path& programFolder, CDialog* parent)
    : CDialog(res::IDD_SUBSET, parent), set_(set), dialogs_(dialogs), messages_(messages), programFolder_(programFolder) {}

std::u16string CSubsetDlg::EditorText() const {
  const std::u16string text = GetDlgItemText(res::IDC_SUBSET_TEXT);
  std::u16string crlf;
  crlf.reserve(text.size());
  for (const char16_t c : text) {
    if (c == u'\n') crlf.push_back(u'\r');
    crlf.push_back(c);
  }
  return crlf;
}

void CSubsetDlg::SetEditorText(std::u16string_view text) {
  // The editor breaks lines at LF; a CR LF pair is one break.
  std::u16string lf;
  lf.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    lf.push_back(text[i]);
  }
  SetDlgItemText(res::IDC_SUBSET_TEXT, lf);
}

bool CSubsetDlg::OnInitDialog() {
  SetEditorText(set_.Subset());
  SetDlgItemFocus(res::IDC_SUBSET_TEXT);
  return true;
}

void CSubsetDlg::OnOK() {
  const std::u16string text = EditorText();
  if (text.empty()) {
    messages_.Show(kSubsetEmpty, MB_OK);
    return;
  }
  set_.BuildSubset(text);
  EndDialog(IDOK);
}

bool CSubsetDlg::OnCommand(int id, int notifyCode) {
  if (id == res::IDC_SUBSET_RESET) {
    if (messages_.Show(u"초기값을 불러오시겠습니까?", MB_YESNO | MB_ICONQUESTION) == IDYES) SetEditorText(DefaultSubset);
  } else if (id == res::IDC_SUBSET_LOAD) {
    LoadSubsetFile();
  }
  return CDialog::OnCommand(id, notifyCode);
}

bool CSubsetDlg::LoadSubsetFile() {
  const auto chosen = dialogs_.OpenFile(kSubsetFileFilter, programFolder_);
  if (!chosen) return false;
  const auto text = ReadSubsetFile(*chosen, [this] {
    return messages_.Show(kLargeSubsetQuestion, MB_YESNO | MB_ICONWARNING) == IDYES;
  });
  if (!text) return false;
  SetEditorText(*text);
  return true;
}

}  // namespace rf
