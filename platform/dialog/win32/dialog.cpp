// The dialog layer on the system's dialogs: the window built from its template, its messages
// routed to the dialog's handlers, and its modal run.
#include "platform/win32/windows_headers.h"

#include <shellapi.h>

#include <algorithm>

#include "platform/dialog/system_colours.h"
#include "platform/dialog/win32/dialog_impl.h"
#include "platform/dialog/win32/dialog_window.h"
#include "platform/dialog/win32/system_dialog_template.h"
#include "platform/dialog/win32/dpi.h"
#include "platform/dialog/win32/keyboard_controls.h"
#include "platform/dialog/win32/modal_owner.h"
#include "platform/dialog/win32/system_menu.h"

namespace rf {

namespace {

// An up-down control reports each click as a proposed change; its own position is never used.
// Kept inside its range, so that both arrows always propose.
constexpr int kUpDownRest = 50;

// Posted to itself once the system has scaled a window for a new DPI.
constexpr UINT kDpiSettled = WM_APP + 1;

bool IsClass(HWND window, const wchar_t* name) {
  wchar_t className[32] = {};
  return ::GetClassNameW(window, className, 32) > 0 && ::lstrcmpiW(className, name) == 0;
}

}  // namespace

HINSTANCE ProgramInstance() { return ::GetModuleHandleW(nullptr); }

CDialog::Impl::Impl(CDialog& dialog, const dlg::DialogTemplate& layout, CDialog* parent)
    : dialog_(dialog), template_(&layout), parent_(parent) {}

CDialog::Impl::~Impl() {
  destroying_ = true;
  // A modeless window goes with its dialog; a modal one has ended before its dialog can go.
  if (window_ != nullptr) ::DestroyWindow(window_);
  drawings_.clear();
  background_.reset();
  FreeBrushes();
}

void CDialog::Impl::FreeBrushes() {
  for (auto& [id, colours] : colours_) {
    if (colours.brush != nullptr) ::DeleteObject(colours.brush);
    colours.brush = nullptr;
  }
}

HWND CDialog::Impl::Item(int id) const {
  if (window_ == nullptr || id == dlg::kNoId) return nullptr;
  if (const auto added = added_.find(id); added != added_.end()) return added->second;
  return ::GetDlgItem(window_, id);
}

HWND CDialog::Impl::Child(int child) const {
  if (child < 0 || child >= ChildCount()) return nullptr;
  return children_[static_cast<std::size_t>(child)];
}

int CDialog::Impl::ChildOf(int id) const {
  const HWND item = Item(id);
  for (int child = 0; item != nullptr && child < ChildCount(); ++child) {
    if (children_[static_cast<std::size_t>(child)] == item) return child;
  }
  return -1;
}

int CDialog::Impl::DoModal() {
  ended_ = false;
  result_ = IDCANCEL;
  const win32::SystemDialogTemplate system(*template_);
  modal_ = true;
  // Over the window the user works in, should the parent itself wait on a modal window.
  const HWND parent = parent_ != nullptr ? parent_->Backend().Window() : nullptr;
  const HWND owner = parent != nullptr ? win32::ModalOwner(parent) : nullptr;
  const INT_PTR ended =
      ::DialogBoxIndirectParamW(ProgramInstance(), system.Get(), owner, &DialogProc, reinterpret_cast<LPARAM>(this));
  modal_ = false;
  return ended == -1 ? IDCANCEL : result_;
}

void CDialog::Impl::CreateModeless() {
  if (window_ != nullptr) return;
  ended_ = false;
  const win32::SystemDialogTemplate system(*template_);
  const HWND owner = parent_ != nullptr ? parent_->Backend().Window() : nullptr;
  ::CreateDialogIndirectParamW(ProgramInstance(), system.Get(), owner, &DialogProc, reinterpret_cast<LPARAM>(this));
  if (window_ != nullptr) modelessKeys_ = std::make_unique<win32::ModelessKeys>(window_);
}

void CDialog::Impl::End(int result) {
  result_ = result;
  ended_ = true;
  // While the window is being set up, it ends once that is done: so it is never shown.
  if (window_ == nullptr || initialising_) return;
  if (modal_) {
    ::EndDialog(window_, result);
  } else {
    ::ShowWindow(window_, SW_HIDE);
  }
}

BOOL CDialog::Impl::InitDialog(HWND window) {
  window_ = window;
  children_.clear();
  for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (::GetDlgCtrlID(child) == win32::kNameLabelId) continue;
    children_.push_back(child);
    if (IsClass(child, UPDOWN_CLASSW)) ::SendMessageW(child, UDM_SETPOS32, 0, kUpDownRest);
  }
  LoadIcons();
  for (const auto& control : template_->controls) {
    if (control.style & dlg::kTabStop) {
      if (const HWND item = ::GetDlgItem(window, control.id)) win32::GiveKeys(item, control.kind);
    }
  }
  accessibleNames_ = std::make_unique<win32::AccessibleNames>();
  for (const auto& control : template_->controls) {
    // A static is read by its text; one that shows none needs its name told.
    if (control.kind == dlg::ControlKind::Static && control.text.empty() && !control.name.empty()) {
      accessibleNames_->Name(::GetDlgItem(window, control.id), control.name);
    }
  }
  win32::AddToWindowMenu(window, template_->systemMenu);
  if (template_->style & dlg::kCentreOnOwner) CentreOnOwner();
  if (dropped_) ::DragAcceptFiles(window, TRUE);
  if (const dlg::MenuTemplate* menu = template_->menu) {
    // The menu takes its height from the window; the client area keeps the template's size.
    RECT client{};
    ::GetClientRect(window, &client);
    win32::MenuHandle bar = win32::BuildMenu(*menu);
    if (bar && ::SetMenu(window, bar.get())) {
      bar.release();  // the window destroys its menu with itself
      dialog_.SetClientSize(client.right, client.bottom);
    }
  }
  initialising_ = true;
  focusSet_ = false;
  dialog_.OnInitDialog();
  initialising_ = false;
  if (ended_) End(result_);
  return focusSet_ ? FALSE : TRUE;
}

void CDialog::Impl::LoadIcons() {
  if (window_ == nullptr) return;
  const int dpi = win32::DpiOf(window_);
  // Shared icons belong to the system, which frees them with the program.
  const auto load = [dpi](int iconId, int side) {
    const int size = win32::SystemMetricForDpi(side, dpi);
    return ::LoadImageW(ProgramInstance(), MAKEINTRESOURCEW(iconId), IMAGE_ICON, size, size, LR_SHARED);
  };
  for (const auto& control : template_->controls) {
    if (control.kind != dlg::ControlKind::PushLikeCheckBox || control.icon == 0) continue;
    if (const HANDLE icon = load(control.icon, SM_CXSMICON)) {
      ::SendDlgItemMessageW(window_, control.id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    }
  }
  if (iconId_ == 0) return;
  for (const auto& [which, side] : {std::pair{ICON_BIG, SM_CXICON}, std::pair{ICON_SMALL, SM_CXSMICON}}) {
    if (const HANDLE icon = load(iconId_, side)) ::SendMessageW(window_, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
  }
}

void CDialog::Impl::SetIcon(int iconId) {
  iconId_ = iconId;
  LoadIcons();
}

void CDialog::Impl::DpiChanged() {
  LoadIcons();
  // A status bar places itself along its parent's bottom edge when told of a new size.
  for (const auto& [id, item] : added_) {
    if (IsClass(item, STATUSCLASSNAMEW)) ::SendMessageW(item, WM_SIZE, 0, 0);
  }
  dialog_.OnDpiChanged();
}

bool CDialog::Impl::RouteCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  const HWND control = reinterpret_cast<HWND>(lParam);
  // Menu items and accelerators, clicks on buttons and notifying statics, and a confirmed choice
  // in a drop-down list reach the dialog; an edit's running notifications do not.
  if (control == nullptr) return dialog_.OnCommand(id, 0);
  if (code == BN_CLICKED && !IsClass(control, WC_EDITW) && !IsClass(control, WC_COMBOBOXW)) {
    return dialog_.OnCommand(id, BN_CLICKED);
  }
  if (code == CBN_SELENDOK && IsClass(control, WC_COMBOBOXW)) return dialog_.OnCommand(id, CBN_SELENDOK);
  return false;
}

bool CDialog::Impl::RouteNotify(const NMHDR& header) {
  if (header.code != UDN_DELTAPOS) return false;
  const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
  dialog_.OnNotify(static_cast<int>(header.idFrom), UDN_DELTAPOS, change.iDelta);
  // The control stays where it rests.
  ::SetWindowLongPtrW(window_, DWLP_MSGRESULT, TRUE);
  return true;
}

gdi::COLORREF CDialog::Impl::BackgroundOf(int id) const {
  const auto colours = colours_.find(id);
  if (colours != colours_.end() && colours->second.background != CLR_DEFAULT) return colours->second.background;
  return GetSysColor(COLOR_3DFACE);
}

INT_PTR CDialog::Impl::StaticColours(HDC dc, HWND control) {
  const auto colours = colours_.find(::GetDlgCtrlID(control));
  if (colours == colours_.end()) return FALSE;  // as the system colours it
  const ItemColours& item = colours->second;
  ::SetTextColor(dc, item.text != CLR_DEFAULT ? item.text : ::GetSysColor(COLOR_WINDOWTEXT));
  if (item.brush == nullptr) {
    ::SetBkColor(dc, ::GetSysColor(COLOR_3DFACE));
    return reinterpret_cast<INT_PTR>(::GetSysColorBrush(COLOR_3DFACE));
  }
  ::SetBkColor(dc, item.background);
  return reinterpret_cast<INT_PTR>(item.brush);
}

void CDialog::Impl::SetColours(int id, COLORREF text, COLORREF background) {
  ItemColours& item = colours_[id];
  if (item.brush != nullptr) ::DeleteObject(item.brush);
  item = ItemColours{text, background, background != CLR_DEFAULT ? ::CreateSolidBrush(background) : nullptr};
  if (const HWND control = Item(id)) ::InvalidateRect(control, nullptr, TRUE);
}

bool CDialog::Impl::SetCursorOver(HWND control, LPARAM lParam) {
  if (LOWORD(lParam) != HTCLIENT || control == window_) return false;
  const auto cursor = cursors_.find(::GetDlgCtrlID(control));
  if (cursor == cursors_.end() || ::GetParent(control) != window_) return false;
  ::SetCursor(::LoadCursorW(nullptr, cursor->second == Cursor::Hand ? IDC_HAND : IDC_ARROW));
  ::SetWindowLongPtrW(window_, DWLP_MSGRESULT, TRUE);
  return true;
}

void CDialog::Impl::SetPaint(int id, PaintHandler paint) {
  const HWND control = Item(id);
  if (control == nullptr) return;
  drawings_.erase(id);
  drawings_[id] = std::make_unique<win32::OwnerDrawing>(
      control, std::move(paint), [this, id] { return BackgroundOf(id); }, true);
}

win32::OwnerDrawing* CDialog::Impl::PaintOf(int id) const {
  const auto drawing = drawings_.find(id);
  return drawing != drawings_.end() ? drawing->second.get() : nullptr;
}

void CDialog::Impl::SetBackgroundPaint(PaintHandler paint) {
  if (window_ == nullptr) return;
  background_ = std::make_unique<win32::OwnerDrawing>(
      window_, std::move(paint), [] { return GetSysColor(COLOR_3DFACE); }, false);
}

void CDialog::Impl::Forget() {
  modelessKeys_.reset();
  accessibleNames_.reset();
  drawings_.clear();
  background_.reset();
  window_ = nullptr;
  children_.clear();
  added_.clear();
}

INT_PTR CDialog::Impl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  if (destroying_) return FALSE;
  switch (message) {
    case WM_COMMAND:
      return RouteCommand(wParam, lParam) ? TRUE : FALSE;
    case WM_NOTIFY:
      return RouteNotify(*reinterpret_cast<const NMHDR*>(lParam)) ? TRUE : FALSE;
    case WM_SYSCOMMAND:
      // The template's items of the window menu; the system's own commands stay the system's.
      if (!win32::IsWindowMenuCommand(template_->systemMenu, wParam)) return FALSE;
      return dialog_.OnSysCommand(static_cast<int>(wParam)) ? TRUE : FALSE;
    case WM_CTLCOLORSTATIC:
      return StaticColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_SETCURSOR:
      return SetCursorOver(reinterpret_cast<HWND>(wParam), lParam) ? TRUE : FALSE;
    case WM_DROPFILES:
      Dropped(reinterpret_cast<HDROP>(wParam));
      return TRUE;
    case WM_ERASEBKGND:
      if (!background_) return FALSE;
      background_->PaintOnto(reinterpret_cast<HDC>(wParam));
      ::SetWindowLongPtrW(window_, DWLP_MSGRESULT, TRUE);
      return TRUE;
    case WM_DPICHANGED:
      // The system scales the window and what its template placed first; then the window
      // places what it placed itself.
      ::PostMessageW(window_, kDpiSettled, 0, 0);
      return FALSE;
    case kDpiSettled:
      DpiChanged();
      return TRUE;
    case WM_ACTIVATE:
      // A popup goes away as soon as the user turns to another window.
      if (LOWORD(wParam) == WA_INACTIVE && (template_->style & dlg::kPopup)) ::ShowWindow(window_, SW_HIDE);
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK CDialog::Impl::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* const impl = reinterpret_cast<Impl*>(lParam);
    ::SetWindowLongPtrW(window, DWLP_USER, lParam);
    return impl->InitDialog(window);
  }
  auto* const impl = reinterpret_cast<Impl*>(::GetWindowLongPtrW(window, DWLP_USER));
  if (impl == nullptr) return FALSE;  // before WM_INITDIALOG
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrW(window, DWLP_USER, 0);
    impl->Forget();
    return FALSE;
  }
  return impl->Handle(message, wParam, lParam);
}

void CDialog::Impl::CentreOnOwner() {
  const HWND owner = ::GetWindow(window_, GW_OWNER);
  if (owner == nullptr || !::IsWindowVisible(owner)) return;  // the system's centring on the screen stays
  RECT own{}, ours{};
  ::GetWindowRect(owner, &own);
  ::GetWindowRect(window_, &ours);
  const int width = ours.right - ours.left;
  const int height = ours.bottom - ours.top;
  int x = (own.left + own.right) / 2 - width / 2;
  int y = (own.top + own.bottom) / 2 - height / 2;
  // Kept whole on the owner's monitor, as the system keeps a message box.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (::GetMonitorInfoW(::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const RECT& work = monitor.rcWork;
    x = std::max(static_cast<int>(work.left), std::min(x, static_cast<int>(work.right) - width));
    y = std::max(static_cast<int>(work.top), std::min(y, static_cast<int>(work.bottom) - height));
  }
  ::SetWindowPos(window_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDialog::Impl::SetDropHandler(std::function<void(const std::vector<std::filesystem::path>&)> dropped) {
  dropped_ = std::move(dropped);
  if (window_ != nullptr) ::DragAcceptFiles(window_, dropped_ ? TRUE : FALSE);
}

void CDialog::Impl::Dropped(HDROP drop) {
  std::vector<std::filesystem::path> files;
  const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
    std::wstring name(length + 1, L'\0');
    if (::DragQueryFileW(drop, i, name.data(), length + 1) != length) continue;
    name.resize(length);
    files.emplace_back(name);
  }
  ::DragFinish(drop);
  // A copy: the handler may replace itself.
  const auto dropped = dropped_;
  if (dropped && !files.empty()) dropped(files);
}

void CDialog::AcceptDroppedFiles(std::function<void(const std::vector<std::filesystem::path>& files)> dropped) {
  impl_->SetDropHandler(std::move(dropped));
}

CDialog* CDialog::Impl::DialogOf(HWND window) {
  // Only our own dialog procedure keeps an Impl in the window's user field.
  if (window == nullptr || ::GetWindowLongPtrW(window, DWLP_DLGPROC) != reinterpret_cast<LONG_PTR>(&DialogProc)) return nullptr;
  auto* const impl = reinterpret_cast<Impl*>(::GetWindowLongPtrW(window, DWLP_USER));
  return impl != nullptr ? &impl->dialog_ : nullptr;
}

CDialog* DialogOfWindow(HWND window) { return CDialog::Impl::DialogOf(window); }

CDialog::CDialog(const dlg::DialogTemplate& layout, CDialog* parent) : impl_(std::make_unique<Impl>(*this, layout, parent)) {}

CDialog::~CDialog() = default;

int CDialog::DoModal() { return impl_->DoModal(); }

void CDialog::CreateModeless() { impl_->CreateModeless(); }

void CDialog::EndDialog(int result) { impl_->End(result); }

bool CDialog::HasEnded() const { return impl_->HasEnded(); }

}  // namespace rf
