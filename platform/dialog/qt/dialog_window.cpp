#include "platform/dialog/qt/dialog_window.h"

#include <QKeyEvent>
#include <QPushButton>

#include "platform/dialog/dialog.h"
#include "platform/windows_names.h"

namespace rf {

DialogWindow::DialogWindow(CDialog& dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {}

CDialog* DialogOfWindow(QWidget* widget) {
  auto* window = qobject_cast<DialogWindow*>(widget);
  return window != nullptr ? &window->Dialog() : nullptr;
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  const bool enter = (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier) ||
                     (event->key() == Qt::Key_Enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier);
  // Our push buttons are not auto-default, so a focused one passes Enter up to here. A push-like
  // check box is no push button: Enter on it stays with the default button.
  auto* focused = qobject_cast<QPushButton*>(focusWidget());
  if (enter && focused != nullptr && !focused->isCheckable() && focused->isEnabled() && focused->isVisible()) {
    focused->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Esc and the close box arrive here; they are the Cancel command, as on the system.
void DialogWindow::reject() { dialog_.SendCommand(IDCANCEL); }

void DialogWindow::accept() { dialog_.SendCommand(IDOK); }

}  // namespace rf
