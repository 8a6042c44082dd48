// The waits of the window tests on the system's dialogs: timers of the thread, which every modal
// loop of the system dispatches.
#include "platform/win32/windows_headers.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/dialog/win32/dialog_window.h"
#include "support/when_shown.h"

namespace rf::test {

namespace {

constexpr UINT kPollInterval = 15;

struct Wait {
  std::string what;
  std::function<bool()> ready;
  std::function<void()> then;
  std::source_location where;
  std::chrono::steady_clock::time_point deadline;
};

std::map<UINT_PTR, Wait>& Waits() {
  static std::map<UINT_PTR, Wait> waits;
  return waits;
}

void CALLBACK Poll(HWND, UINT, UINT_PTR timer, DWORD) {
  const auto it = Waits().find(timer);
  if (it == Waits().end()) {
    ::KillTimer(nullptr, timer);
    return;
  }
  const bool isReady = it->second.ready();
  if (!isReady && std::chrono::steady_clock::now() < it->second.deadline) return;
  ::KillTimer(nullptr, timer);
  // Taken out first: `then` may run a modal loop of its own, which dispatches the other waits.
  const Wait wait = std::move(it->second);
  Waits().erase(it);
  if (!isReady) {
    ADD_FAILURE_AT(wait.where.file_name(), static_cast<int>(wait.where.line()))
        << "no " << wait.what << " within " << kShownDeadline.count() / 1000 << " s";
    EndEveryDialog();
    return;
  }
  wait.then();
}

BOOL CALLBACK EndIfOurs(HWND window, LPARAM) {
  if (CDialog* dialog = DialogOfWindow(window)) dialog->EndDialog(IDCANCEL);
  return TRUE;
}

}  // namespace

CDialog* FrontDialog() {
  const HWND front = ::GetActiveWindow();
  // A window that owns an open modal window is disabled while it waits.
  if (front == nullptr || !::IsWindowVisible(front) || !::IsWindowEnabled(front)) return nullptr;
  return DialogOfWindow(front);
}

void EndEveryDialog() { ::EnumThreadWindows(::GetCurrentThreadId(), &EndIfOurs, 0); }

void WhenReady(std::string what, std::function<bool()> ready, std::function<void()> then, const std::source_location where) {
  const UINT_PTR timer = ::SetTimer(nullptr, 0, kPollInterval, &Poll);
  ASSERT_NE(timer, UINT_PTR{0}) << "no timer for " << what;
  Waits()[timer] =
      Wait{std::move(what), std::move(ready), std::move(then), where, std::chrono::steady_clock::now() + kShownDeadline};
}

}  // namespace rf::test
