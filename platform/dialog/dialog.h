#pragma once
// The dialog layer: a window built from its template (platform/dialog/dialog_template.h), whose
// controls report clicks, confirmed selections and spin changes to OnCommand / OnNotify by
// control id. Windows reach their controls by id, with UTF-16 text and plain values, as the
// system's dialog functions do; the toolkit behind them belongs to the back end
// (platform/dialog/qt/, platform/dialog/win32/), out of sight here.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog/notify_codes.h"
#include "platform/dialog/dialog_template.h"
#include "platform/gdi/gdi.h"

namespace rf {

// Draws an owner-drawn control (or a window's background) into a memory context of its size,
// which holds the control's background already. Returns false when nothing could be drawn: the
// control then keeps showing what it showed before.
using PaintHandler = std::function<bool(gdi::DeviceContext& dc, int width, int height)>;

enum class Cursor { Arrow, Hand };

// The selected part of an edit control's text, in UTF-16 units; empty (start == end) where the
// caret stands with nothing selected.
struct TextSelection {
  int start = 0;
  int end = 0;
  bool operator==(const TextSelection&) const = default;
};

// A colour left as the system draws it is CLR_DEFAULT (platform/windows_names.h).

class CDialog {
 public:
  explicit CDialog(const dlg::DialogTemplate& layout, CDialog* parent = nullptr);
  virtual ~CDialog();
  CDialog(const CDialog&) = delete;
  CDialog& operator=(const CDialog&) = delete;

  // Builds the window, runs OnInitDialog and, unless it ended the dialog already, shows it
  // modally. Returns the result given to EndDialog (IDCANCEL when closed otherwise).
  int DoModal();
  // Builds the window as a modeless dialog and runs OnInitDialog; it stays hidden.
  void CreateModeless();
  // Ends a modal run with `result`; during OnInitDialog the window is then never shown.
  void EndDialog(int result);
  bool HasEnded() const;

  // Sends a command or a notification as a control or the menu would; for tests and shortcuts.
  bool SendCommand(int id, int notifyCode = 0);
  bool SendNotify(int id, unsigned code, int delta);
  // A command of the window menu, as the system sends it (its lowest four bits are the system's).
  bool SendSysCommand(int command);

  // The window itself. Rectangles on the screen leave out the frame that the desktop adds.
  std::u16string GetWindowText() const;
  void SetIcon(int iconId);
  void ShowWindow(bool show);  // showing also brings it to the front
  bool IsWindowVisible() const;
  gdi::RECT GetWindowRect() const;
  void MoveWindow(int x, int y);
  void Invalidate();
  // Paints the whole window, its controls too, now rather than at the event loop's next turn:
  // for a window that a long command keeps from its event loop.
  void RedrawWindow();
  // The client area: the window below its menu, which holds the controls. A window sized to its
  // client area grows and shrinks with it.
  gdi::RECT GetClientRect() const;
  void SetClientSize(int width, int height);
  // Draws the client area's background, under the controls.
  void SetBackgroundPaint(PaintHandler paint);
  // Makes the window take files dropped on it from a file manager, handed to `dropped` in the
  // order given.
  void AcceptDroppedFiles(std::function<void(const std::vector<std::filesystem::path>& files)> dropped);
  // Dialog units to pixels, with the base units of the dialog font.
  gdi::RECT MapDialogRect(const gdi::RECT& dialogUnits) const;
  // The window's dots per inch, 96 at a scale of 100 %. A measure that the program gives in
  // pixels at 96 dots per inch is ScalePixels(measure) on the window.
  int GetDpi() const;
  int ScalePixels(int pixels) const;

  // Controls by id.
  bool HasDlgItem(int id) const;
  std::u16string GetDlgItemText(int id) const;
  void SetDlgItemText(int id, std::u16string_view text);
  bool IsDlgButtonChecked(int id) const;
  void CheckDlgButton(int id, bool checked);
  void EnableDlgItem(int id, bool enable);
  bool IsDlgItemEnabled(int id) const;
  void ShowDlgItem(int id, bool show);
  bool IsDlgItemVisible(int id) const;
  void SetDlgItemFocus(int id);
  // The id of the control that has the keyboard focus; kNoId when none of this window's has it.
  int GetFocusedDlgItem() const;
  // Whether Tab stops at the control.
  bool IsDlgItemTabStop(int id) const;
  // What a screen reader reads as the control's name: the template's name for it, else its own
  // text or the label just before it, as the system names controls; '&' marks left out.
  std::u16string GetDlgItemAccessibleName(int id) const;
  // The selection of an edit control; {0, 0} for any other control.
  TextSelection GetDlgItemSelection(int id) const;
  // Text and background colours (0x00BBGGRR, or CLR_DEFAULT), as a window answers the system's
  // question for a static control's colours.
  void SetDlgItemColours(int id, gdi::COLORREF text, gdi::COLORREF background);
  void SetDlgItemCursor(int id, Cursor cursor);
  // Makes the control owner-drawn: every paint of it draws through `paint`.
  void SetDlgItemPaint(int id, PaintHandler paint);
  // Has the control painted again at the next paint, or now.
  void InvalidateDlgItem(int id);
  void RedrawDlgItem(int id);
  // Where a control lies in its parent's client area (the window's, or the status bar's for a
  // control made inside it), and on the screen.
  gdi::RECT GetDlgItemRect(int id) const;
  gdi::RECT GetDlgItemScreenRect(int id) const;
  void MoveDlgItem(int id, const gdi::RECT& rect);
  // The size that shows the control's text whole, every line, in the dialog font.
  gdi::SIZE GetDlgItemIdealSize(int id) const;

  // The controls of the template in its order, those without an id too, by index.
  int GetChildCount() const;
  gdi::RECT GetChildRect(int child) const;
  void MoveChild(int child, const gdi::RECT& rect);
  // The index of the control with `id`; -1 when there is none.
  int GetChildOfDlgItem(int id) const;

  // The menu of the window, by command id.
  bool HasMenuItem(int command) const;
  bool IsMenuItemChecked(int command) const;
  void CheckMenuItem(int command, bool checked);

  // The back end's side of the window; only the back end knows what it holds.
  class Impl;
  Impl& Backend() const { return *impl_; }

 protected:
  virtual bool OnInitDialog() { return true; }
  // Handles IDOK and IDCANCEL by calling OnOK / OnCancel; returns whether it was handled.
  virtual bool OnCommand(int id, int notifyCode);
  virtual bool OnNotify(int id, unsigned code, int delta);
  // A command of one of the template's items of the window menu; returns whether it was handled
  // (the system's own commands never come here).
  virtual bool OnSysCommand(int /*command*/) { return false; }
  virtual void OnOK();
  virtual void OnCancel();
  // The window has moved to a monitor of another DPI, or the DPI changed: the system has scaled
  // what the template placed; the window places again what it placed in pixels.
  virtual void OnDpiChanged() {}

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace rf
