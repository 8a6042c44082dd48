// The waits of the window tests on Qt: timers of the application's event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include "platform/dialog/qt/dialog_window.h"
#include "support/when_shown.h"

namespace rf::test {

namespace {

constexpr std::chrono::milliseconds kPollInterval{15};

}  // namespace

CDialog* FrontDialog() {
  QWidget* front = QApplication::activeModalWidget();
  if (front == nullptr || !front->isVisible() || !front->isActiveWindow()) return nullptr;
  return DialogOfWindow(front);
}

void EndEveryDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (CDialog* dialog = DialogOfWindow(widget)) dialog->EndDialog(IDCANCEL);
  }
}

void WhenReady(std::string what, std::function<bool()> ready, std::function<void()> then, const std::source_location where) {
  auto* poll = new QTimer(QCoreApplication::instance());  // owned by the application until it deletes itself
  poll->setInterval(kPollInterval);
  QObject::connect(poll, &QTimer::timeout, poll,
                   [poll, what = std::move(what), where, ready = std::move(ready), then = std::move(then),
                    deadline = QDeadlineTimer(kShownDeadline)] {
                     const bool isReady = ready();
                     if (!isReady && !deadline.hasExpired()) return;
                     poll->stop();
                     poll->deleteLater();
                     if (!isReady) {
                       ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                           << "no " << what << " within " << kShownDeadline.count() / 1000 << " s";
                       EndEveryDialog();
                       return;
                     }
                     // A copy: `then` may run a modal loop of its own, and must not depend on this timer.
                     const std::function<void()> action = then;
                     action();
                   });
  poll->start();
}

}  // namespace rf::test
