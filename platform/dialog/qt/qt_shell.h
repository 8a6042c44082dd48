#pragma once
#include <QObject>
#include <QString>

#include <utility>

#include "platform/shell.h"

namespace rf {

class QtShell final : public Shell {
 public:
  // `handler` is the program that opens an address with the desktop's default handler; it is
  // given the address as its one argument and answers by its exit status.
  explicit QtShell(QString handler = QStringLiteral("xdg-open")) : handler_(std::move(handler)) {}

  bool Run(std::u16string_view program, std::u16string_view parameter) override;
  // True when the handler exits with status 0, or is still running after a generous deadline (a
  // browser that it started in the foreground has the address then).
  bool Open(std::u16string_view address) override;

 private:
  QString handler_;
  QObject running_;  // parent of handlers that outlived the deadline, until they end
};

}  // namespace rf
