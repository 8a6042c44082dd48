// The drop-down lists of the dialog layer on the system's combo boxes.
#include <string>

#include "platform/dialog/combo_box.h"
#include "platform/dialog/win32/dialog_impl.h"
#include "platform/win32/wide_text.h"

namespace rf {

namespace {

HWND ListOf(const CDialog& dialog, int id) {
  const HWND item = dialog.Backend().Item(id);
  wchar_t className[16] = {};
  if (item == nullptr || ::GetClassNameW(item, className, 16) == 0 || ::lstrcmpiW(className, L"ComboBox") != 0) return nullptr;
  return item;
}

}  // namespace

CComboBox::operator bool() const { return ListOf(dialog_, id_) != nullptr; }

int CComboBox::AddString(std::u16string_view text) {
  const HWND list = ListOf(dialog_, id_);
  if (list == nullptr) return -1;
  const std::wstring entry = win32::ToWide(text);
  const LRESULT index = ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  return index < 0 ? -1 : static_cast<int>(index);
}

int CComboBox::GetCount() const {
  const HWND list = ListOf(dialog_, id_);
  return list != nullptr ? static_cast<int>(::SendMessageW(list, CB_GETCOUNT, 0, 0)) : 0;
}

std::u16string CComboBox::GetLBText(int index) const {
  const HWND list = ListOf(dialog_, id_);
  if (list == nullptr || index < 0) return {};
  const LRESULT length = ::SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  ::SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return win32::FromWide(text);
}

void CComboBox::SetItemData(int index, std::intptr_t data) {
  if (const HWND list = ListOf(dialog_, id_)) ::SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
}

std::intptr_t CComboBox::GetItemData(int index) const {
  const HWND list = ListOf(dialog_, id_);
  if (list == nullptr || index < 0 || index >= GetCount()) return 0;
  return static_cast<std::intptr_t>(::SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

int CComboBox::GetCurSel() const {
  const HWND list = ListOf(dialog_, id_);
  return list != nullptr ? static_cast<int>(::SendMessageW(list, CB_GETCURSEL, 0, 0)) : -1;
}

void CComboBox::SetCurSel(int index) {
  if (const HWND list = ListOf(dialog_, id_)) ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

}  // namespace rf
