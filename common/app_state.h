#pragma once
// The process-wide state that start-up fills and every later step reads: where the messenger is
// installed, which account's emoticon folder is in use, and where the program lives.
#include <filesystem>

#include "platform/environment.h"
#include "platform/wine_prefix.h"

namespace rf {

class AppState {
 public:
  AppState(const WinePrefix& prefix, const Environment& env) : prefix_(prefix), env_(env) {}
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

  const WinePrefix& Prefix() const { return prefix_; }
  const Environment& Env() const { return env_; }

 private:
  const WinePrefix& prefix_;
  const Environment& env_;
};

}  // namespace rf
