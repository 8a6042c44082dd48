#pragma once
// The fallback face dialog: the face that draws the characters the current font lacks, chosen
// from the default (the system's face, 굴림), none (없음: those characters are not applied) and
// the faces the system has; 확인 keeps the choice.
#include <string>
#include <vector>

#include "platform/dialog/dialog.h"

namespace rf {

// The faces to choose from: the Windows Korean names, then each installed family by its first
// name, each family once.
std::vector<std::u16string> FallbackFaceChoices();

class CFallbackFaceDlg : public CDialog {
 public:
  // `setting` as the font keeps it (font/fallback_face.h); a face not among `faces` is listed too.
  CFallbackFaceDlg(std::u16string setting, std::vector<std::u16string> faces, CDialog* parent = nullptr);

  // The setting of the row shown; after DoModal() gave IDOK, the one chosen.
  const std::u16string& Chosen() const { return chosen_; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  std::u16string chosen_;
  std::vector<std::u16string> settings_;  // by row
};

}  // namespace rf
