#pragma once
// The subset editor: shows the subset, resets it to the default, loads it from a text file,
// and hands the confirmed text to the emoticon set.
#include <filesystem>

#include "catalogue/emoticon_set.h"
#include "platform/common_dialogs.h"
#include "platform/message_box.h"
#include "platform/dialog/dialog.h"

namespace rf {

class CSubsetDlg : public CDialog {
 public:
  CSubsetDlg(EmoticonSet& set, CommonDialogs& dialogs, MessageBoxService& messages, const std::filesystem::path& startFolder,
             CDialog* parent);

  bool LoadSubsetFile();

  // The editor's text with line breaks as the system's edit control gives them (CR LF).
  std::u16string EditorText() const;
  void SetEditorText(std::u16string_view text);

 protected:
  bool OnInitDialog() override;
  bool OnCommand(int id, int notifyCode) override;
  void OnOK() override;

 private:
  EmoticonSet& set_;
  CommonDialogs& dialogs_;
  MessageBoxService& messages_;
  const std::filesystem::path& startFolder_;
};

}  // namespace rf
