/*
 * Gathers the faces that can stand in for missing characters and runs the dialog that picks one.
 * The constructor turns the gathered names into settings_, and OnInitDialog() adds one row per
 * entry in the same order, so a row number is also an index into settings_. Only OnOK() replaces
 * chosen_, so a cancelled dialog still holds the setting it was given.
 */
#include "ui/fallback_face_dlg.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "font/fallback_face.h"
#include "platform/dialog/combo_box.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/korean_faces.h"
#include "platform/text.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"

namespace rf {

namespace {

constexpr std::u16string_view kNoneRow = u"없음";

// The default's row names the face it stands for.
std::u16string DefaultRow() { return u"기본 (" + std::u16string(gdi::kSystemFace) + u")"; }

bool Holds(const std::vector<std::u16string>& names, std::u16string_view name) {
  return std::ranges::any_of(names, [&](const std::u16string& each) { return EqualsIgnoringCase(each, name); });
}

}  // namespace

std::vector<std::u16string> FallbackFaceChoices() {
  std::vector<std::u16string> faces;
  std::vector<std::u16string> windowsNames;  // Korean and English, to know a family listed already
  for (const gdi::KoreanFace& face : gdi::kKoreanFaces) {
    faces.push_back(Utf8ToUtf16(face.korean));
    windowsNames.push_back(Utf8ToUtf16(face.korean));
    windowsNames.push_back(Utf8ToUtf16(face.english));
  }
  for (const std::vector<std::u16string>& family : gdi::InstalledFamilies()) {
    // Every name of the family is compared, so one that the system reports first by its English
    // name is not listed beside its Korean row.
    if (family.empty() || std::ranges::any_of(family, [&](const std::u16string& name) { return Holds(windowsNames, name); }))
      continue;
    // windowsNames does not grow in this loop, so installed families sharing a first name are
    // caught here.
    if (!Holds(faces, family.front())) faces.push_back(family.front());
  }
  return faces;
}

CFallbackFaceDlg::CFallbackFaceDlg(std::u16string setting, std::vector<std::u16string> faces, CDialog* parent)
    : CDialog(res::DialogTemplateOf(res::IDD_FALLBACK_FACE), parent), chosen_(std::move(setting)) {
  settings_ = {std::u16string(kDefaultFallbackFace), std::u16string(kNoFallbackFace)};
  settings_.insert(settings_.end(), std::make_move_iterator(faces.begin()), std::make_move_iterator(faces.end()));
  // A setting missing from the list gets the last row, so the search in OnInitDialog() succeeds:
  // with two faces given, it becomes row 4. The match is case-sensitive.
  if (std::ranges::find(settings_, chosen_) == settings_.end()) settings_.push_back(chosen_);
}

bool CFallbackFaceDlg::OnInitDialog() {
  CComboBox list(*this, res::IDC_FALLBACK_FACE);
  for (const std::u16string& setting : settings_) {
    list.AddString(setting == kDefaultFallbackFace ? DefaultRow()
                   : setting == kNoFallbackFace    ? std::u16string(kNoneRow)
                                                   : setting);
  }
  list.SetCurSel(static_cast<int>(std::ranges::find(settings_, chosen_) - settings_.begin()));
  return true;
}

void CFallbackFaceDlg::OnOK() {
  const int row = CComboBox(*this, res::IDC_FALLBACK_FACE).GetCurSel();
  // Without a selected row the earlier setting stays.
  if (row >= 0 && static_cast<std::size_t>(row) < settings_.size()) chosen_ = settings_[static_cast<std::size_t>(row)];
  CDialog::OnOK();
}

}  // namespace rf
