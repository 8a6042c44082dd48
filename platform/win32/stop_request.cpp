#include "platform/stop_request.h"

#include "platform/win32/windows_headers.h"

#include <atomic>

namespace rf {

namespace {

std::atomic<bool> g_requested{false};
HANDLE g_stopped = nullptr;  // set once the program has cleaned up

// The system ends the process when this returns for a closing console, a logoff or a shutdown
// (after a few seconds in any case), so for those it waits until the program has stopped safely.
BOOL WINAPI NoteStopRequest(DWORD event) {
  if (g_requested.exchange(true)) return FALSE;  // a second request: the system's own handling
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
    if (g_stopped != nullptr) WaitForSingleObject(g_stopped, 4500);
  }
  return TRUE;
}

}  // namespace

void CatchStopRequests() {
  if (g_stopped == nullptr) g_stopped = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(NoteStopRequest, TRUE);
}

bool StopRequested() { return g_requested.load(); }

void StoppedSafely() {
  if (g_stopped != nullptr) SetEvent(g_stopped);
}

}  // namespace rf
