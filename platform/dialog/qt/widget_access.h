#pragma once
// The Qt widgets behind a dialog of the layer, for the window tests: they drive the widgets as a
// user would (clicks, keys, menu items) and look at what the widgets show.
#include <QAction>
#include <QImage>
#include <QWidget>

#include "platform/dialog/dialog.h"
#include "platform/dialog/qt/dialog_impl.h"
#include "platform/dialog/qt/owner_draw.h"

namespace rf::qt {

// The dialog's window; null once it is gone.
inline DialogWindow* WindowOf(const CDialog& dialog) { return dialog.Backend().Window(); }

// The client area: the window below its menu.
inline QWidget* ClientOf(const CDialog& dialog) { return dialog.Backend().Client(); }

// The widget of a control by id, as type T; null when there is none of that type.
template <typename T = QWidget>
T* ItemOf(const CDialog& dialog, int id) {
  return qobject_cast<T*>(dialog.Backend().Item(id));
}

// The menu item of a command; null when the menu has none.
inline QAction* MenuActionOf(const CDialog& dialog, int command) { return dialog.Backend().MenuAction(command); }

// What an owner-drawn control shows: the bitmap it drew last; null when it is not owner-drawn.
inline QImage OwnerDrawnImage(const CDialog& dialog, int id) {
  const QWidget* widget = dialog.Backend().Item(id);
  const OwnerDraw* drawing = widget != nullptr ? OwnerDrawOf(*widget) : nullptr;
  return drawing != nullptr ? drawing->Image() : QImage();
}

}  // namespace rf::qt
