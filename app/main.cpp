// The desktop program. It takes no command-line options.
#include "app/main_window.h"
#include "app/runeface_app.h"
#include "platform/dialog/desktop_application.h"
#include "platform/environment.h"
#include "platform/file_size_limit.h"
#include "platform/host_system.h"
#include "platform/program_folder.h"

int main(int argc, char* argv[]) {
  rf::LetWritesFailPastTheFileSizeLimit();
  rf::DesktopApplication desktop(argc, argv);

  const rf::ProcessEnvironment environment;
  const auto system = rf::HostSystem::FromEnvironment(environment);
  rf::CRunefaceApp app(*system, environment, desktop.Messages());
  app.RunMainWindow = [&desktop](rf::CRunefaceApp& running) {
    rf::RunMainDialog(running, desktop.Messages(), desktop.DesktopShell());
  };

  // The program's folder is where its executable lives, also when it is started through a link.
  const auto folder = rf::RunningProgramFolder();
  app.InitInstance(folder.empty() ? std::filesystem::path(argv[0]) : folder / "runeface");
  return 0;
}
