#pragma once
// The process-wide state that start-up fills and every later step reads: where the messenger is
// installed, which account's emoticon folder is in use, and where the program lives.
#include <filesystem>

#include "platform/environment.h"
#include "platform/host_system.h"

namespace rf {

class AppState {
 public:
  AppState(const HostSystem& system, const Environment& env) : prefix_(system), env_(env) {}
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  // The chosen account's emoticon folder; empty until an account is found.
  std::filesystem::path EmoticonFolder;
  // The messenger's program folder ("Nateon Path" + "\BIN" on the host); empty until found.
  std::filesystem::path MessengerBinFolder;
  // The folder of the program's executable, with a trailing separator.
  std::filesystem::path ProgramFolder;

  // The messenger's BIN folder, or null when the messenger is not installed. The registry is
  // read only until the first success; later calls return the same folder.
  const std::filesystem::path* GetMessengerBinFolder();

  // The system the messenger runs on (on Linux, its Wine prefix).
  const HostSystem& Prefix() const { return prefix_; }
  const Environment& Env() const { return env_; }

 private:
  const HostSystem& prefix_;
  const Environment& env_;
};

}  // namespace rf
