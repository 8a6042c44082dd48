#pragma once
// The subset editor: shows the subset, resets it to the default, loads it from a text file,
// and hands the confirmed text to the emoticon set; or adds the characters of a text that it
// lacks after it, and hands that on.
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
  // What the field of characters to add holds when the editor opens (the preview's characters
  // that the subset lacks).
  void SetTextToAdd(std::u16string text) { textToAdd_ = std::move(text); }

  // The editor's text with line breaks as the system's edit control gives them (CR LF).
  std::u16string EditorText() const;
  void SetEditorText(std::u16string_view text);

 protected:
  bool OnInitDialog() override;
  bool OnCommand(int id, int notifyCode) override;
  void OnOK() override;

 private:
  // 추가: the editor's text with the characters of the field that it lacks after it, confirmed.
  void AddAndConfirm();
  void Confirm(std::u16string_view text);

  EmoticonSet& set_;
  CommonDialogs& dialogs_;
  MessageBoxService& messages_;
  const std::filesystem::path& startFolder_;
  std::u16string textToAdd_;
};

}  // namespace rf
