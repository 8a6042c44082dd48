/*
 * Starts the desktop program in a fixed order: two checks that each end it with a warning box,
 * then the shared state, then the main window through RunMainWindow.
 */
#include "app/runeface_app.h"

#include <ctime>

#include "look/random_generator.h"
#include "platform/program_folder.h"
#include "session/account_setup.h"
#include "session/program_messages.h"

namespace rf {

CRunefaceApp::CRunefaceApp(const HostSystem& system, const Environment& env, MessageBoxService& messages)
    : AppState(system, env), messages_(messages) {}

CRunefaceApp::~CRunefaceApp() = default;

bool CRunefaceApp::InitInstance(const std::filesystem::path& programPath) {
  if (GetMessengerBinFolder() == nullptr) {
    messages_.Show(kMessengerNotInstalled, MB_ICONWARNING | MB_OK);
    return false;
  }

  const auto programFolder = FolderOfProgram(programPath);
  T2EmbedModule = LoadEmbeddedFontModule(programFolder);
  if (!T2EmbedModule) {
    messages_.Show(kEmbeddedFontModuleMissing, MB_ICONWARNING | MB_OK);
    return false;
  }

  ProgramRandom().Seed(static_cast<std::uint32_t>(std::time(nullptr)));
  ProgramFolder = programFolder;

  // Calling an empty std::function would throw, so a run with no window set ends here with the
  // state already filled in.
  if (RunMainWindow) RunMainWindow(*this);
  return false;
}

}  // namespace rf
