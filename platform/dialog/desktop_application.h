#pragma once
// The windowing system of the desktop program, started once in main and kept for its run.
#include <memory>

#include "platform/message_box.h"
#include "platform/shell.h"

namespace rf {

class DesktopApplication {
 public:
  // Starts the windowing system as the Korean program needs it: fonts named as a Korean system
  // names them ("나눔고딕", not "NanumGothic"), the application's title, and the system's own
  // dialogs and buttons in Korean.
  DesktopApplication(int& argc, char** argv);
  ~DesktopApplication();
  DesktopApplication(const DesktopApplication&) = delete;
  DesktopApplication& operator=(const DesktopApplication&) = delete;

  // Message boxes over the window in front, and the desktop's shell.
  MessageBoxService& Messages();
  Shell& DesktopShell();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rf
