#pragma once
// A drop-down list of a dialog, reached by its id: entries with a value each, and the selection.
#include <cstdint>
#include <string>
#include <string_view>

namespace rf {

class CDialog;

class CComboBox {
 public:
  CComboBox(CDialog& dialog, int id) : dialog_(dialog), id_(id) {}

  // Whether the dialog has such a list.
  explicit operator bool() const;

  // Appends an entry and returns its index; -1 when there is no list.
  int AddString(std::u16string_view text);
  int GetCount() const;
  // The entry's text; empty for an index out of range.
  std::u16string GetLBText(int index) const;
  // The value kept with an entry; 0 when none was set.
  void SetItemData(int index, std::intptr_t data);
  std::intptr_t GetItemData(int index) const;
  // The selected entry, -1 for none; -1 also clears the selection.
  int GetCurSel() const;
  void SetCurSel(int index);

 private:
  CDialog& dialog_;
  const int id_;
};

}  // namespace rf
