// The desktop program's windowing system on Qt.
#include <QApplication>

#include <optional>

#include "platform/dialog/desktop_application.h"
#include "platform/gdi/gdi.h"
#include "platform/dialog/qt/qt_message_box.h"
#include "platform/dialog/qt/qt_shell.h"
#include "platform/dialog/qt/qt_text.h"
#include "runeface_version.h"

namespace rf {

namespace {

// Fontconfig gives each face its family name in the language it is asked for, once, when Qt
// first asks it: so before the application object exists.
bool NameFontsInKorean() {
  if (qEnvironmentVariableIsEmpty("FC_LANG")) qputenv("FC_LANG", "ko");
  // Qt reads the system's font configuration; the drawing layer matches its faces in the same.
  gdi::ShareProcessFontConfiguration();
  return true;
}

}  // namespace

struct DesktopApplication::Impl {
  Impl(int& argc, char** argv) : fontsNamed(NameFontsInKorean()), application(argc, argv) {
    // The class of the windows (X11's WM_CLASS, "Runeface"), which the desktop entry names as its
    // StartupWMClass, and the entry itself (the application id on Wayland): docks then show the
    // entry's icon for the windows.
    QApplication::setApplicationName(ToQString(kApplicationTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral(RUNEFACE_APP_ID));
    InstallKoreanTranslation();
  }

  const bool fontsNamed;
  QApplication application;
  QtMessageBoxService messages;
  QtShell shell;
};

DesktopApplication::DesktopApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {}

DesktopApplication::~DesktopApplication() = default;

MessageBoxService& DesktopApplication::Messages() { return impl_->messages; }

Shell& DesktopApplication::DesktopShell() { return impl_->shell; }

}  // namespace rf
