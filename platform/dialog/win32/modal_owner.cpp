#include "platform/dialog/win32/modal_owner.h"

#include <vector>

namespace rf::win32 {

namespace {

// A chain longer than this is a cycle the system should not allow; it ends the walk.
constexpr int kLongestChain = 64;

std::vector<HWND> ThreadWindows() {
  std::vector<HWND> windows;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM found) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// The window that `owner` owns and that carries the chain on: a visible enabled one, else a
// visible disabled one (which itself waits on a window further down), else an enabled one not
// shown yet (a modal window that is still being set up).
HWND OwnedStep(HWND owner, const std::vector<HWND>& windows) {
  HWND disabled = nullptr;
  HWND hidden = nullptr;
  for (const HWND window : windows) {
    if (window == owner || ::GetWindow(window, GW_OWNER) != owner) continue;
    const bool enabled = ::IsWindowEnabled(window) != FALSE;
    if (!::IsWindowVisible(window)) {
      if (enabled && hidden == nullptr) hidden = window;
      continue;
    }
    if (enabled) return window;
    if (disabled == nullptr) disabled = window;
  }
  return disabled != nullptr ? disabled : hidden;
}

HWND FirstUnownedWindow(const std::vector<HWND>& windows) {
  for (const HWND window : windows) {
    if (::GetWindow(window, GW_OWNER) == nullptr && ::IsWindowVisible(window)) return window;
  }
  return nullptr;
}

}  // namespace

HWND ModalOwner(HWND start) {
  const std::vector<HWND> windows = ThreadWindows();
  if (start == nullptr) start = ::GetActiveWindow();
  if (start == nullptr) start = FirstUnownedWindow(windows);
  if (start == nullptr) return nullptr;
  HWND root = ::GetAncestor(start, GA_ROOTOWNER);
  if (root == nullptr) root = start;
  HWND current = root;
  for (int step = 0; step < kLongestChain && !::IsWindowEnabled(current); ++step) {
    const HWND next = OwnedStep(current, windows);
    if (next == nullptr) break;
    current = next;
  }
  return current;
}

}  // namespace rf::win32
