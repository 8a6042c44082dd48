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
#include <utility>

#include "platform/qt/dialog.h"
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
    if (auto* dialog = qobject_cast<CDialog*>(widget)) dialog->EndDialog(res::IDCANCEL);
  }
}

// Runs `then` from the event loop once `ready` holds. When it does not hold within kWindowDeadline,
// the test fails at `where` naming `what`, and every dialog is ended so that no modal loop hangs.
// The wait belongs to `owner` and stops unheard when `owner` goes.
inline void WhenReady(QObject& owner, const QString& what, std::function<bool()> ready, std::function<void()> then,
                      const std::source_location where = std::source_location::current()) {
  auto* poll = new QTimer(&owner);  // owned by `owner` until it deletes itself
  poll->setInterval(kPollInterval);
  QObject::connect(poll, &QTimer::timeout, poll,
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

// Runs `then` once `window` is shown, active and in front (see WhenReady).
inline void WhenActiveModal(QWidget& window, std::function<void()> then,
                            const std::source_location where = std::source_location::current()) {
  WhenReady(window, QStringLiteral("%1 shown and active").arg(window.metaObject()->className()),
            [&window] { return IsActiveModal(window); }, std::move(then), where);
}

// Runs `then` on the dialog of type Dialog once one is shown, active and in front; the wait
// belongs to `owner` (see WhenReady).
template <typename Dialog>
void WhenActiveModal(QObject& owner, std::function<void(Dialog&)> then,
                     const std::source_location where = std::source_location::current()) {
  const auto front = [] { return qobject_cast<Dialog*>(QApplication::activeModalWidget()); };
  WhenReady(owner, QStringLiteral("%1 shown and active").arg(Dialog::staticMetaObject.className()),
            [front] { return front() != nullptr && IsActiveModal(*front()); },
            [front, then = std::move(then)] { then(*front()); }, where);
}

}  // namespace rf::test
