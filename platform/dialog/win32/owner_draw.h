#pragma once
// Owner drawing on the system's windows: a control (or a dialog's background) drawn through a
// PaintHandler into a drawing-layer context of its size, then copied onto the window.
#include "platform/win32/windows_headers.h"

#include <functional>

#include "platform/dialog/dialog.h"
#include "platform/gdi/gdi.h"

namespace rf::win32 {

class OwnerDrawing {
 public:
  // The colour the drawing starts from: the control's background.
  using BackgroundColour = std::function<gdi::COLORREF()>;

  // Draws `window` through `paint`. A control is subclassed, so that all its painting is this;
  // a dialog's background is drawn by the dialog when the system asks it to erase.
  OwnerDrawing(HWND window, PaintHandler paint, BackgroundColour background, bool subclass);
  ~OwnerDrawing();
  OwnerDrawing(const OwnerDrawing&) = delete;
  OwnerDrawing& operator=(const OwnerDrawing&) = delete;

  // Draws now and shows the drawing at once.
  void Redraw();
  // Draws afresh (unless Redraw just did) and copies the last good drawing onto `target`.
  void PaintOnto(HDC target);

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR self);
  // Draws into a new bitmap; keeps it only when the handler succeeded.
  void Draw();

  HWND window_;
  PaintHandler paint_;
  BackgroundColour background_;
  bool subclassed_ = false;
  bool drawnForThisPaint_ = false;
  // What the window shows: the last drawing that succeeded (the context goes first).
  gdi::BitmapHandle bitmap_;
  gdi::DcHandle dc_;
};

}  // namespace rf::win32
