#include "platform/dialog/win32/modeless_keys.h"

#include <algorithm>
#include <vector>

namespace rf::win32 {

namespace {

// The windows of this thread, and the hook that serves them while there are any.
struct Served {
  std::vector<HWND> windows;
  HHOOK hook = nullptr;
};

Served& ServedOfThisThread() {
  thread_local Served served;
  return served;
}

LRESULT CALLBACK OfferKeys(int code, WPARAM removed, LPARAM lParam) {
  auto* const message = reinterpret_cast<MSG*>(lParam);
  if (code == HC_ACTION && removed == PM_REMOVE && message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST) {
    for (const HWND window : ServedOfThisThread().windows) {
      const bool ours = message->hwnd == window || ::IsChild(window, message->hwnd);
      if (ours && ::IsWindowVisible(window) && ::IsDialogMessageW(window, message)) {
        // Handled: the loop that took it dispatches nothing.
        *message = MSG{};
        break;
      }
    }
  }
  return ::CallNextHookEx(nullptr, code, removed, lParam);
}

}  // namespace

ModelessKeys::ModelessKeys(HWND window) : window_(window) {
  Served& served = ServedOfThisThread();
  if (served.windows.empty()) served.hook = ::SetWindowsHookExW(WH_GETMESSAGE, &OfferKeys, nullptr, ::GetCurrentThreadId());
  served.windows.push_back(window_);
}

ModelessKeys::~ModelessKeys() {
  Served& served = ServedOfThisThread();
  served.windows.erase(std::remove(served.windows.begin(), served.windows.end(), window_), served.windows.end());
  if (served.windows.empty() && served.hook != nullptr) {
    ::UnhookWindowsHookEx(served.hook);
    served.hook = nullptr;
  }
}

}  // namespace rf::win32
