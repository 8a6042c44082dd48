#include "platform/dialog/qt/qt_shell.h"

#include <QProcess>

#include "platform/dialog/qt/qt_text.h"

namespace rf {

namespace {

// A handler hands the address on and returns within a second or so; these allow for a busy machine.
constexpr int kStartDeadlineMs = 10000;
constexpr int kHandOverDeadlineMs = 10000;

}  // namespace

bool QtShell::Run(std::u16string_view program, std::u16string_view parameter) {
  return QProcess::startDetached(ToQString(program), {ToQString(parameter)});
}

bool QtShell::Open(std::u16string_view address) {
  auto* process = new QProcess(&running_);
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->setStandardInputFile(QProcess::nullDevice());
  process->start(handler_, {ToQString(address)});
  if (!process->waitForStarted(kStartDeadlineMs)) {
    process->deleteLater();
    return false;
  }
  if (!process->waitForFinished(kHandOverDeadlineMs)) return process->state() == QProcess::Running;
  return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

}  // namespace rf
