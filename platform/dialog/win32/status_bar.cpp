// The status bar and progress bar of the dialog layer on the system's common controls.
#include "platform/win32/windows_headers.h"

#include <vector>

#include "platform/dialog/progress_ctrl.h"
#include "platform/dialog/status_bar.h"
#include "platform/dialog/win32/dialog_impl.h"
#include "platform/win32/wide_text.h"

namespace rf {

namespace {

HWND ItemOf(const CDialog* dialog, int id) { return dialog != nullptr ? dialog->Backend().Item(id) : nullptr; }

LRESULT Send(const CDialog* dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  const HWND item = ItemOf(dialog, id);
  return item != nullptr ? ::SendMessageW(item, message, wParam, lParam) : 0;
}

HWND MakeControl(CDialog& dialog, HWND parent, const wchar_t* className, int id, const gdi::RECT& rect) {
  if (parent == nullptr || dialog.HasDlgItem(id)) return nullptr;
  const HWND control = ::CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
                                         rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                         ProgramInstance(), nullptr);
  if (control != nullptr) dialog.Backend().AddItem(id, control);
  return control;
}

}  // namespace

bool CStatusBarCtrl::Create(CDialog& parent, int id) {
  // The bar places itself along the bottom of its parent's client area.
  if (parent_ != nullptr || MakeControl(parent, parent.Backend().Window(), STATUSCLASSNAMEW, id, {}) == nullptr) return false;
  parent_ = &parent;
  id_ = id;
  return true;
}

bool CStatusBarCtrl::SetParts(std::span<const int> rightEdges) {
  std::vector<int> edges(rightEdges.begin(), rightEdges.end());
  return Send(parent_, id_, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data())) != 0;
}

int CStatusBarCtrl::GetParts() const { return static_cast<int>(Send(parent_, id_, SB_GETPARTS, 0, 0)); }

gdi::RECT CStatusBarCtrl::GetRect(int part) const {
  ::RECT rect{};
  if (part < 0 || Send(parent_, id_, SB_GETRECT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(&rect)) == 0) return {};
  return gdi::RECT{rect.left, rect.top, rect.right, rect.bottom};
}

bool CStatusBarCtrl::SetText(int part, std::u16string_view text) {
  if (part < 0) return false;
  const std::wstring shown = win32::ToWide(text);
  return Send(parent_, id_, SB_SETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(shown.c_str())) != 0;
}

std::u16string CStatusBarCtrl::GetText(int part) const {
  if (part < 0 || part >= GetParts()) return {};
  const auto length = LOWORD(Send(parent_, id_, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0));
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  Send(parent_, id_, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text.data()));
  text.resize(length);
  return win32::FromWide(text);
}

gdi::RECT CStatusBarCtrl::GetClientRect() const {
  ::RECT rect{};
  if (const HWND bar = ItemOf(parent_, id_)) ::GetClientRect(bar, &rect);
  return gdi::RECT{rect.left, rect.top, rect.right, rect.bottom};
}

void CStatusBarCtrl::UpdateWindow() {
  if (const HWND bar = ItemOf(parent_, id_)) ::UpdateWindow(bar);
}

bool CProgressCtrl::Create(CDialog& dialog, int id, const gdi::RECT& rect, int parentId) {
  const HWND parent = parentId == 0 ? dialog.Backend().Window() : dialog.Backend().Item(parentId);
  if (dialog_ != nullptr || MakeControl(dialog, parent, PROGRESS_CLASSW, id, rect) == nullptr) return false;
  dialog_ = &dialog;
  id_ = id;
  SetStep(10);
  return true;
}

void CProgressCtrl::SetRange(int lower, int upper) { Send(dialog_, id_, PBM_SETRANGE32, static_cast<WPARAM>(lower), upper); }

int CProgressCtrl::GetLower() const { return static_cast<int>(Send(dialog_, id_, PBM_GETRANGE, TRUE, 0)); }

int CProgressCtrl::GetUpper() const { return static_cast<int>(Send(dialog_, id_, PBM_GETRANGE, FALSE, 0)); }

void CProgressCtrl::SetPos(int position) { Send(dialog_, id_, PBM_SETPOS, static_cast<WPARAM>(position), 0); }

int CProgressCtrl::GetPos() const { return static_cast<int>(Send(dialog_, id_, PBM_GETPOS, 0, 0)); }

void CProgressCtrl::SetStep(int step) { Send(dialog_, id_, PBM_SETSTEP, static_cast<WPARAM>(step), 0); }

int CProgressCtrl::GetStep() const { return static_cast<int>(Send(dialog_, id_, PBM_GETSTEP, 0, 0)); }

// The system's bar wraps to the start of its range when a step passes the end.
void CProgressCtrl::StepIt() { Send(dialog_, id_, PBM_STEPIT, 0, 0); }

void CProgressCtrl::UpdateWindow() {
  if (const HWND bar = ItemOf(dialog_, id_)) ::UpdateWindow(bar);
}

}  // namespace rf
