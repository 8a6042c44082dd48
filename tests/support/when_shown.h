#pragma once
// Acting on a window once it is up, in the window tests of both back ends. The checks run inside
// modal loops, so a wait is a timer of the event loop that looks at the condition every few
// milliseconds and acts once it holds. A fixed delay does not do: on a busy machine a window can
// take seconds to come up.
#include <chrono>
#include <functional>
#include <source_location>
#include <string>
#include <typeinfo>
#include <utility>

#include "platform/dialog/dialog.h"

namespace rf::test {

// Long enough for the slowest machine the tests run on; a window that is not up by then is a fault.
inline constexpr std::chrono::milliseconds kShownDeadline{30000};

// The dialog of the layer that is shown, active and in front: whatever it opened before is gone;
// null when the window in front is none of the layer's.
CDialog* FrontDialog();

// Ends every dialog of the layer that is open, so that the modal loops running them return.
void EndEveryDialog();

// Runs `then` from the event loop once `ready` holds. When it does not hold within kShownDeadline,
// the test fails at `where` naming `what`, and every dialog is ended so that no modal loop hangs.
void WhenReady(std::string what, std::function<bool()> ready, std::function<void()> then,
               std::source_location where = std::source_location::current());

// Runs `then` once `dialog` is the dialog in front.
inline void WhenFront(CDialog& dialog, std::function<void()> then,
                      const std::source_location where = std::source_location::current()) {
  WhenReady(
      std::string(typeid(dialog).name()) + " shown and active", [&dialog] { return FrontDialog() == &dialog; }, std::move(then),
      where);
}

// Runs `then` on the dialog of type Dialog once one is in front.
template <typename Dialog>
void WhenFront(std::function<void(Dialog&)> then, const std::source_location where = std::source_location::current()) {
  WhenReady(
      std::string(typeid(Dialog).name()) + " shown and active", [] { return dynamic_cast<Dialog*>(FrontDialog()) != nullptr; },
      [then = std::move(then)] { then(*dynamic_cast<Dialog*>(FrontDialog())); }, where);
}

// Runs `window` as a modal window, `act` once it is in front; a window that `act` leaves open
// (a check failed half way) is cancelled, so that the test goes on.
inline int RunWhileShown(CDialog& window, std::function<void()> act,
                         const std::source_location where = std::source_location::current()) {
  WhenFront(
      window,
      [&window, act = std::move(act)] {
        act();
        if (!window.HasEnded()) window.EndDialog(IDCANCEL);
      },
      where);
  return window.DoModal();
}

}  // namespace rf::test
