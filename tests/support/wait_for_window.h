#pragma once
// Waiting for a window in the window tests. The checks run inside modal loops, so a wait is a
// timer that looks at the condition every few milliseconds and acts once it holds. A fixed delay
// does not do: on a busy machine a window can take seconds to come up.
#include <QApplication>
#include <QDeadlineTimer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QTest>

#include <chrono>
#include <functional>
#include <source_location>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/dialog/dialog.h"
#include "platform/dialog/qt/dialog_window.h"
#include "platform/dialog/qt/widget_access.h"
#include "res/resource_ids.h"

namespace rf::test {

// Long enough for the slowest machine the tests run on; a window that is not up by then is a fault.
inline constexpr std::chrono::milliseconds kWindowDeadline{30000};
// Longer than kWindowDeadline, so that a watchdog ends only a modal loop that nothing else ends.
inline constexpr std::chrono::milliseconds kWatchdogDelay{60000};
inline constexpr std::chrono::milliseconds kPollInterval{15};

// Ends every dialog of the layer that is open, so that the modal loops running them return.
inline void EndEveryDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (CDialog* dialog = DialogOfWindow(widget)) dialog->EndDialog(IDCANCEL);
  }
}

// Runs `then` from the event loop once `ready` holds. When it does not hold within kWindowDeadline,
// the test fails at `where` naming `what`, and every dialog is ended so that no modal loop hangs.
// The wait belongs to `owner` and stops unheard when `owner` goes.
inline void WhenReady(QObject& owner, const QString& what, std::function<bool()> ready, std::function<void()> then,
                      const std::source_location where = std::source_location::current()) {
  auto* poll = new QTimer(&owner);  // owned by `owner` until it deletes itself
  poll->setInterval(kPollInterval);
  QObject::connect(
      poll, &QTimer::timeout, poll,
      [poll, what, where, ready = std::move(ready), then = std::move(then), deadline = QDeadlineTimer(kWindowDeadline)] {
        const bool isReady = ready();
        if (!isReady && !deadline.hasExpired()) return;
        poll->stop();
        poll->deleteLater();
        if (!isReady) {
          const QString message = QStringLiteral("no %1 within %2 s").arg(what).arg(kWindowDeadline.count() / 1000);
          QTest::qFail(qPrintable(message), where.file_name(), static_cast<int>(where.line()));
          EndEveryDialog();
          return;
        }
        // A copy: `then` may run a modal loop of its own, and must not depend on this timer.
        const std::function<void()> action = then;
        action();
      });
  poll->start();
}

// Whether `window` is shown, active and the modal window in front: whatever it opened before is gone.
inline bool IsActiveModal(const QWidget& window) {
  return QApplication::activeModalWidget() == &window && window.isVisible() && window.isActiveWindow();
}

// Whether the dialog's window is shown, active and the modal window in front.
inline bool IsActiveModal(const CDialog& dialog) {
  const QWidget* window = qt::WindowOf(dialog);
  return window != nullptr && IsActiveModal(*window);
}

// Runs `then` once `dialog`'s window is shown, active and in front; the wait belongs to the window
// (see WhenReady).
inline void WhenActiveModal(CDialog& dialog, std::function<void()> then,
                            const std::source_location where = std::source_location::current()) {
  WhenReady(
      *qt::WindowOf(dialog), QStringLiteral("%1 shown and active").arg(typeid(dialog).name()),
      [&dialog] { return IsActiveModal(dialog); }, std::move(then), where);
}

// The window in front as Dialog: a dialog of the layer or a Qt dialog; null when it is none.
template <typename Dialog>
Dialog* FrontDialog() {
  QWidget* front = QApplication::activeModalWidget();
  if constexpr (std::is_base_of_v<CDialog, Dialog>) {
    return dynamic_cast<Dialog*>(DialogOfWindow(front));
  } else {
    return qobject_cast<Dialog*>(front);
  }
}

// Runs `then` on the dialog of type Dialog once one is shown, active and in front; the wait
// belongs to `owner` (see WhenReady).
template <typename Dialog>
void WhenActiveModal(QObject& owner, std::function<void(Dialog&)> then,
                     const std::source_location where = std::source_location::current()) {
  WhenReady(
      owner, QStringLiteral("%1 shown and active").arg(typeid(Dialog).name()),
      [] { return FrontDialog<Dialog>() != nullptr && IsActiveModal(*QApplication::activeModalWidget()); },
      [then = std::move(then)] { then(*FrontDialog<Dialog>()); }, where);
}

// The same, the wait belonging to `owner`'s window.
template <typename Dialog>
void WhenActiveModal(CDialog& owner, std::function<void(Dialog&)> then,
                     const std::source_location where = std::source_location::current()) {
  WhenActiveModal<Dialog>(*qt::WindowOf(owner), std::move(then), where);
}

}  // namespace rf::test
