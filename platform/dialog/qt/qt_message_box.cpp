/*
 * Shows a modal message box described by Windows-style flag bits and answers with a command id,
 * and installs Qt's Korean texts for its standard buttons. Separate masks take the icon, the
 * button set and the default button out of the one flags value.
 */
#include "platform/dialog/qt/qt_message_box.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include "platform/dialog/qt/qt_text.h"

namespace rf {

int QtMessageBoxService::Show(std::u16string_view text, unsigned flags) {
  // With no modal widget open this is null, and the box has no parent.
  QMessageBox box(QApplication::activeModalWidget());
  box.setWindowTitle(ToQString(kApplicationTitle));
  box.setText(ToQString(text));
  switch (flags & kMessageBoxIconMask) {
    case MB_ICONERROR:
      box.setIcon(QMessageBox::Critical);
      break;
    case MB_ICONQUESTION:
      box.setIcon(QMessageBox::Question);
      break;
    case MB_ICONWARNING:
      box.setIcon(QMessageBox::Warning);
      break;
    case MB_ICONINFORMATION:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  // Any button set other than MB_YESNO ends below as a single OK button.
  if ((flags & kMessageBoxButtonMask) == MB_YESNO) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton((flags & kMessageBoxDefaultMask) == MB_DEFBUTTON2 ? QMessageBox::No : QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes ? IDYES : IDNO;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return IDOK;
}

void InstallKoreanTranslation() {
  // Owned by the application object, so it lives exactly as long as the translations are used.
  auto* translator = new QTranslator(QCoreApplication::instance());
  // When loading fails nothing is installed, and the texts stay as they were.
  if (translator->load(QStringLiteral("qtbase_ko"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  }
}

}  // namespace rf
