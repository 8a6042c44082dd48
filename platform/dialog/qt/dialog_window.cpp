#include "platform/dialog/qt/dialog_window.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <QPushButton>

#include "platform/dialog/dialog.h"
#include "platform/dialog/qt/dialog_impl.h"
#include "platform/windows_names.h"

namespace rf {

DialogWindow::DialogWindow(CDialog& dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {}

CDialog* DialogOfWindow(QWidget* widget) {
  auto* window = qobject_cast<DialogWindow*>(widget);
  return window != nullptr ? &window->Dialog() : nullptr;
}

std::vector<std::filesystem::path> DialogWindow::LocalFilesOf(const QMimeData* data) {
  std::vector<std::filesystem::path> files;
  if (data == nullptr) return files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files.emplace_back(url.toLocalFile().toStdU16String());
  }
  return files;
}

void DialogWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (dialog_.Backend().dropped && !LocalFilesOf(event->mimeData()).empty()) event->acceptProposedAction();
}

void DialogWindow::dropEvent(QDropEvent* event) {
  const auto files = LocalFilesOf(event->mimeData());
  if (files.empty() || !dialog_.Backend().dropped) return;
  event->acceptProposedAction();
  // A copy: the handler may replace itself.
  const auto dropped = dialog_.Backend().dropped;
  dropped(files);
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
