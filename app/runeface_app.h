#pragma once
// The application object: start-up checks, the process-wide state and the main window's run.
#include <functional>
#include <optional>

#include "session/app_state.h"
#include "platform/message_box.h"
#include "platform/module.h"

namespace rf {

class CRunefaceDlg;

class CRunefaceApp : public AppState {
 public:
  // `system` is where the messenger runs: on Linux its Wine prefix, on Windows the running system.
  CRunefaceApp(const HostSystem& system, const Environment& env, MessageBoxService& messages);
  ~CRunefaceApp();

  // The whole start-up: the messenger, the embedded-font module, the generator's seed, the
  // program folder, then the main window. Returns false always, so that the process ends.
  bool InitInstance(const std::filesystem::path& programPath);

  // The running main window; null before and after.
  CRunefaceDlg* MainDialog = nullptr;
  // The loaded embedded-font module.
  std::optional<LoadedModule> T2EmbedModule;

  // Runs the main window to its end: the desktop program's (app/main_window.h); tests run none.
  std::function<void(CRunefaceApp&)> RunMainWindow;

 private:
  MessageBoxService& messages_;
};

}  // namespace rf
