#pragma once
// The back end's side of a dialog of the layer: the system's dialog window made from the template,
// its controls, menu, item colours, cursors and owner drawings.
#include "platform/win32/windows_headers.h"

#include <shellapi.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/dialog/win32/accessible_names.h"
#include "platform/dialog/win32/modeless_keys.h"
#include "platform/dialog/win32/owner_draw.h"
#include "platform/dialog/dialog_template.h"

namespace rf {

class CDialog::Impl {
 public:
  Impl(CDialog& dialog, const dlg::DialogTemplate& layout, CDialog* parent);
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // The window; null before it is made and once the system has destroyed it.
  HWND Window() const { return window_; }
  // A control by id (the template's, or one added later such as the status bar); null when none.
  HWND Item(int id) const;
  HWND Child(int child) const;
  int ChildOf(int id) const;
  int ChildCount() const { return window_ != nullptr ? static_cast<int>(children_.size()) : 0; }
  void AddItem(int id, HWND item) { added_[id] = item; }

  int DoModal();
  void CreateModeless();
  void End(int result);
  bool HasEnded() const { return ended_; }
  // The dialog whose window `window` is; null for any window this layer did not make.
  static CDialog* DialogOf(HWND window);

  // Focus given while the window is being set up; the system then leaves it where it is.
  void NoteFocusSet() { focusSet_ = initialising_; }

  // The window's icon, big and small, at the window's DPI (and again when that changes).
  void SetIcon(int iconId);

  void SetColours(int id, COLORREF text, COLORREF background);
  void SetCursor(int id, Cursor cursor) { cursors_[id] = cursor; }
  void SetPaint(int id, PaintHandler paint);
  win32::OwnerDrawing* PaintOf(int id) const;
  void SetBackgroundPaint(PaintHandler paint);
  void SetDropHandler(std::function<void(const std::vector<std::filesystem::path>&)> dropped);

 private:
  struct ItemColours {
    COLORREF text = CLR_DEFAULT;
    COLORREF background = CLR_DEFAULT;
    HBRUSH brush = nullptr;  // owned: the background's brush
  };

  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
  BOOL InitDialog(HWND window);
  // The icons of the template's push-like buttons and the window's own, at the window's DPI.
  void LoadIcons();
  void DpiChanged();
  bool RouteCommand(WPARAM wParam, LPARAM lParam);
  bool RouteNotify(const NMHDR& header);
  INT_PTR StaticColours(HDC dc, HWND control);
  void Dropped(HDROP drop);
  void CentreOnOwner();
  bool SetCursorOver(HWND control, LPARAM lParam);
  gdi::COLORREF BackgroundOf(int id) const;
  void Forget();
  void FreeBrushes();

  CDialog& dialog_;
  const dlg::DialogTemplate* template_;
  CDialog* parent_;
  HWND window_ = nullptr;
  std::vector<HWND> children_;  // in template order
  std::map<int, HWND> added_;
  std::map<int, ItemColours> colours_;
  std::map<int, Cursor> cursors_;
  std::map<int, std::unique_ptr<win32::OwnerDrawing>> drawings_;
  std::unique_ptr<win32::OwnerDrawing> background_;
  std::unique_ptr<win32::ModelessKeys> modelessKeys_;        // while a modeless window exists
  std::unique_ptr<win32::AccessibleNames> accessibleNames_;  // of the window's controls, while it exists
  std::function<void(const std::vector<std::filesystem::path>&)> dropped_;
  bool modal_ = false;
  bool initialising_ = false;
  bool focusSet_ = false;
  bool ended_ = false;
  bool destroying_ = false;
  int result_ = IDCANCEL;
  int iconId_ = 0;  // the window's icon; 0 for none
};

// The program's own module, which holds its icons.
HINSTANCE ProgramInstance();

}  // namespace rf
