// The desktop program. It takes no command-line options.
#include <QApplication>

#include "app/runeface_app.h"
#include "platform/environment.h"
#include "platform/program_folder.h"
#include "platform/qt/qt_message_box.h"

int main(int argc, char* argv[]) {
  // Fonts are named as a Korean system names them ("나눔고딕", not "NanumGothic"): fontconfig
  // gives each face its family name in the language it is asked for.
  if (qEnvironmentVariableIsEmpty("FC_LANG")) qputenv("FC_LANG", "ko");
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Runeface"));
  rf::InstallKoreanTranslation();

  const rf::ProcessEnvironment environment;
  const rf::WinePrefix prefix = rf::WinePrefix::FromEnvironment(environment);
  rf::QtMessageBoxService messages;
  rf::CRunefaceApp app(prefix, environment, messages);

  // The program's folder is where its executable lives, also when it is started through a link.
  const auto folder = rf::RunningProgramFolder();
  app.InitInstance(folder.empty() ? std::filesystem::path(argv[0]) : folder / "runeface");
  return 0;
}
