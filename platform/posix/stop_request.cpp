#include "platform/stop_request.h"

#include <signal.h>

#include <atomic>

namespace rf {

namespace {

std::atomic<bool> g_requested{false};

extern "C" void NoteStopRequest(int) { g_requested.store(true); }

}  // namespace

void CatchStopRequests() {
  struct sigaction action {};
  action.sa_handler = NoteStopRequest;
  sigemptyset(&action.sa_mask);
  // Once: a second signal ends the process as the system would.
  action.sa_flags = SA_RESETHAND;
  for (const int signal : {SIGINT, SIGHUP, SIGTERM}) sigaction(signal, &action, nullptr);
}

bool StopRequested() { return g_requested.load(); }

// The process ends as soon as the program returns; nothing waits for it here.
void StoppedSafely() {}

}  // namespace rf
