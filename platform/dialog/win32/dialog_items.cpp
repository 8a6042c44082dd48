// The dialog layer on the system's dialogs: the window and its controls reached by id.
#include "platform/win32/windows_headers.h"

#include <string>

#include "platform/text.h"
#include "platform/dialog/win32/dialog_impl.h"
#include "platform/dialog/win32/dpi.h"
#include "platform/win32/wide_text.h"

namespace rf {

namespace {

gdi::RECT ToRect(const ::RECT& rect) { return gdi::RECT{rect.left, rect.top, rect.right, rect.bottom}; }

bool IsMultilineEdit(HWND window) {
  wchar_t className[16] = {};
  return ::GetClassNameW(window, className, 16) > 0 && ::lstrcmpiW(className, WC_EDITW) == 0 &&
         (::GetWindowLongPtrW(window, GWL_STYLE) & ES_MULTILINE) != 0;
}

std::u16string TextOf(HWND window) {
  if (window == nullptr) return {};
  const int length = ::GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), length + 1)));
  return win32::FromWide(text);
}

// A control's rectangle in its parent's client area.
gdi::RECT RectInParent(HWND window) {
  if (window == nullptr) return {};
  ::RECT rect{};
  ::GetWindowRect(window, &rect);
  ::MapWindowPoints(HWND_DESKTOP, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return ToRect(rect);
}

void Place(HWND window, const gdi::RECT& rect) {
  if (window != nullptr) ::MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

}  // namespace

std::u16string CDialog::GetWindowText() const { return TextOf(impl_->Window()); }

void CDialog::SetIcon(int iconId) { impl_->SetIcon(iconId); }

void CDialog::ShowWindow(bool show) {
  const HWND window = impl_->Window();
  if (window == nullptr) return;
  ::ShowWindow(window, show ? SW_SHOW : SW_HIDE);
  if (show) ::SetForegroundWindow(window);
}

bool CDialog::IsWindowVisible() const {
  const HWND window = impl_->Window();
  return window != nullptr && ::IsWindowVisible(window);
}

gdi::RECT CDialog::GetWindowRect() const {
  const HWND window = impl_->Window();
  if (window == nullptr) return {};
  ::RECT rect{};
  ::GetWindowRect(window, &rect);
  // Less the frame: what the frame of a window of this style adds around its client area.
  ::RECT frame{};
  ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE)));
  return gdi::RECT{rect.left - frame.left, rect.top - frame.top, rect.right - frame.right, rect.bottom - frame.bottom};
}

void CDialog::MoveWindow(int x, int y) {
  if (const HWND window = impl_->Window())
    ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDialog::Invalidate() {
  if (const HWND window = impl_->Window()) ::InvalidateRect(window, nullptr, TRUE);
}

void CDialog::RedrawWindow() {
  if (const HWND window = impl_->Window()) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
}

gdi::RECT CDialog::GetClientRect() const {
  ::RECT rect{};
  if (const HWND window = impl_->Window()) ::GetClientRect(window, &rect);
  return ToRect(rect);
}

void CDialog::SetClientSize(int width, int height) {
  const HWND window = impl_->Window();
  if (window == nullptr) return;
  ::RECT rect{0, 0, width, height};
  ::AdjustWindowRectEx(&rect, static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE)), ::GetMenu(window) != nullptr,
                       static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE)));
  ::SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // A menu that wraps onto a second line takes more of the window: make up for it once.
  ::RECT client{};
  ::GetClientRect(window, &client);
  if (client.bottom != height) {
    ::SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top + height - client.bottom,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CDialog::SetBackgroundPaint(PaintHandler paint) { impl_->SetBackgroundPaint(std::move(paint)); }

int CDialog::GetDpi() const { return win32::DpiOf(impl_->Window()); }

gdi::RECT CDialog::MapDialogRect(const gdi::RECT& units) const {
  ::RECT rect{units.left, units.top, units.right, units.bottom};
  const HWND window = impl_->Window();
  if (window == nullptr || !::MapDialogRect(window, &rect)) return {};
  return ToRect(rect);
}

bool CDialog::HasDlgItem(int id) const { return impl_->Item(id) != nullptr; }

std::u16string CDialog::GetDlgItemText(int id) const {
  const HWND item = impl_->Item(id);
  const std::u16string text = TextOf(item);
  return item != nullptr && IsMultilineEdit(item) ? CrLfToLf(text) : text;
}

void CDialog::SetDlgItemText(int id, std::u16string_view text) {
  const HWND item = impl_->Item(id);
  if (item == nullptr) return;
  // A multi-line edit breaks lines at CR LF; the layer's texts break them at LF.
  const std::wstring shown = win32::ToWide(IsMultilineEdit(item) ? LfToCrLf(text) : std::u16string(text));
  ::SetWindowTextW(item, shown.c_str());
}

bool CDialog::IsDlgButtonChecked(int id) const {
  const HWND item = impl_->Item(id);
  return item != nullptr && ::SendMessageW(item, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CDialog::CheckDlgButton(int id, bool checked) {
  if (const HWND item = impl_->Item(id)) ::SendMessageW(item, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CDialog::EnableDlgItem(int id, bool enable) {
  if (const HWND item = impl_->Item(id)) ::EnableWindow(item, enable ? TRUE : FALSE);
}

bool CDialog::IsDlgItemEnabled(int id) const {
  const HWND item = impl_->Item(id);
  return item != nullptr && ::IsWindowEnabled(item);
}

void CDialog::ShowDlgItem(int id, bool show) {
  if (const HWND item = impl_->Item(id)) ::ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

bool CDialog::IsDlgItemVisible(int id) const {
  const HWND item = impl_->Item(id);
  return item != nullptr && ::IsWindowVisible(item);
}

void CDialog::SetDlgItemFocus(int id) {
  const HWND item = impl_->Item(id);
  if (item == nullptr) return;
  // As the dialog manager moves it, so that the default button follows.
  ::SendMessageW(impl_->Window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item), TRUE);
  // The dialog manager selects an edit's whole text as it gets the focus. A multi-line text is
  // one to read and change in places: the caret goes to its start, with nothing selected, as
  // the other back end leaves it.
  if (IsMultilineEdit(item)) {
    ::SendMessageW(item, EM_SETSEL, 0, 0);
    ::SendMessageW(item, EM_SCROLLCARET, 0, 0);
  }
  impl_->NoteFocusSet();
}

int CDialog::GetFocusedDlgItem() const {
  const HWND window = impl_->Window();
  const HWND focus = ::GetFocus();
  if (window == nullptr || focus == nullptr || ::GetParent(focus) != window) return dlg::kNoId;
  return ::GetDlgCtrlID(focus);
}

bool CDialog::IsDlgItemTabStop(int id) const {
  const HWND item = impl_->Item(id);
  return item != nullptr && (::GetWindowLongW(item, GWL_STYLE) & WS_TABSTOP) != 0;
}

std::u16string CDialog::GetDlgItemAccessibleName(int id) const {
  const HWND item = impl_->Item(id);
  if (item == nullptr) return {};
  const auto isClass = [](HWND window, const wchar_t* name) {
    wchar_t className[32] = {};
    return ::GetClassNameW(window, className, 32) != 0 && ::lstrcmpiW(className, name) == 0;
  };
  const auto withoutMarks = [](std::u16string text) {
    std::erase(text, u'&');
    return text;
  };
  // A button, and a static with text, are read by their own text; any other control (a swatch
  // without text too) by the static text before it, however far.
  std::u16string own = TextOf(item);
  if (isClass(item, WC_BUTTONW) || (isClass(item, WC_STATICW) && !own.empty())) return withoutMarks(std::move(own));
  for (HWND before = ::GetWindow(item, GW_HWNDPREV); before != nullptr; before = ::GetWindow(before, GW_HWNDPREV)) {
    if (isClass(before, WC_STATICW)) return withoutMarks(TextOf(before));
  }
  return {};
}

TextSelection CDialog::GetDlgItemSelection(int id) const {
  const HWND item = impl_->Item(id);
  wchar_t className[16] = {};
  if (item == nullptr || ::GetClassNameW(item, className, 16) == 0 || ::lstrcmpiW(className, WC_EDITW) != 0) return {};
  DWORD start = 0;
  DWORD end = 0;
  ::SendMessageW(item, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return TextSelection{static_cast<int>(start), static_cast<int>(end)};
}

void CDialog::SetDlgItemColours(int id, gdi::COLORREF text, gdi::COLORREF background) { impl_->SetColours(id, text, background); }

void CDialog::SetDlgItemCursor(int id, Cursor cursor) { impl_->SetCursor(id, cursor); }

void CDialog::SetDlgItemPaint(int id, PaintHandler paint) { impl_->SetPaint(id, std::move(paint)); }

void CDialog::InvalidateDlgItem(int id) {
  if (const HWND item = impl_->Item(id)) ::InvalidateRect(item, nullptr, TRUE);
}

void CDialog::RedrawDlgItem(int id) {
  const HWND item = impl_->Item(id);
  if (item == nullptr) return;
  if (win32::OwnerDrawing* drawing = impl_->PaintOf(id)) {
    drawing->Redraw();
  } else {
    ::RedrawWindow(item, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
}

gdi::RECT CDialog::GetDlgItemRect(int id) const { return RectInParent(impl_->Item(id)); }

gdi::RECT CDialog::GetDlgItemScreenRect(int id) const {
  ::RECT rect{};
  if (const HWND item = impl_->Item(id)) ::GetWindowRect(item, &rect);
  return ToRect(rect);
}

void CDialog::MoveDlgItem(int id, const gdi::RECT& rect) { Place(impl_->Item(id), rect); }

gdi::SIZE CDialog::GetDlgItemIdealSize(int id) const {
  const HWND item = impl_->Item(id);
  if (item == nullptr) return {};
  const std::wstring text = win32::ToWide(TextOf(item));
  const HDC dc = ::GetDC(item);
  if (dc == nullptr) return {};
  const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(::SendMessageW(item, WM_GETFONT, 0, 0));
  const HGDIOBJ before = font != nullptr ? ::SelectObject(dc, font) : nullptr;
  ::RECT bounds{0, 0, 0, 0};
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_EXPANDTABS | DT_LEFT);
  if (before != nullptr) ::SelectObject(dc, before);
  ::ReleaseDC(item, dc);
  return gdi::SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top};
}

int CDialog::GetChildCount() const { return impl_->ChildCount(); }

gdi::RECT CDialog::GetChildRect(int child) const { return RectInParent(impl_->Child(child)); }

void CDialog::MoveChild(int child, const gdi::RECT& rect) { Place(impl_->Child(child), rect); }

int CDialog::GetChildOfDlgItem(int id) const { return impl_->ChildOf(id); }

}  // namespace rf
