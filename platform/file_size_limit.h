#pragma once
// The limit on the size of the files a process writes (ulimit -f).

namespace rf {

// Makes a write past the limit fail (file_too_large) instead of ending the process by a signal,
// so that the failure is told and the half-written file cleared away like any other. Called
// first thing by each program.
void LetWritesFailPastTheFileSizeLimit();

}  // namespace rf
