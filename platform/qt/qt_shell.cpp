/*
 * Starts programs and opens addresses through Qt, converting the UTF-16 arguments to QString
 * first.
 */
#include "platform/qt/qt_shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

#include "platform/qt/qt_text.h"

namespace rf {

bool QtShell::Run(std::u16string_view program, std::u16string_view parameter) {
  // The parameter stays one argument, spaces included.
  return QProcess::startDetached(ToQString(program), {ToQString(parameter)});
}

bool QtShell::Open(std::u16string_view address) { return QDesktopServices::openUrl(QUrl(ToQString(address))); }

}  // namespace rf
