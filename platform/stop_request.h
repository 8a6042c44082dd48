#pragma once
// A request from outside to stop the running operation: Ctrl-C, a terminal or console window
// closed, the system shutting the program down (SIGINT, SIGHUP, SIGTERM; the console's control
// events on Windows). Instead of ending the process where it stands, the request is noted, and
// the operation stops at its next safe point, clears away what it made and gives the folder's
// lock back. A second request ends the process at once, as the system would.
namespace rf {

// Notes requests from now on, for a program that checks StopRequested.
void CatchStopRequests();

// Whether a stop was requested.
bool StopRequested();

// Tells a request that waits (a console window closing, on Windows) that the program has cleaned
// up and may now be ended.
void StoppedSafely();

// The exit status of a program that stopped at a request: 128 and the number of SIGINT, as
// shells give it.
inline constexpr int kExitStopped = 130;

}  // namespace rf
