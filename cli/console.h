#pragma once
// The command line's stand-ins for the windows: message boxes print their text, questions take
// the answer given on the command line, and progress is a bar on a terminal.
#include <cstdio>
#include <optional>

#include "catalogue/apply.h"
#include "platform/message_box.h"

namespace rf::cli {

class ConsoleMessageBox final : public MessageBoxService {
 public:
  // `answer`: what every question is answered (IDYES or IDNO).
  ConsoleMessageBox(std::FILE* out, int answer) : out_(out), answer_(answer) {}
  int Show(std::u16string_view text, unsigned flags) override;

 private:
  std::FILE* out_;
  int answer_;
};

class TerminalProgress final : public ApplyProgress {
 public:
  // Draws only when `out` is a terminal.
  explicit TerminalProgress(std::FILE* out);
  void SetStateText(std::u16string_view text) override;
  void SetPosition(int position) override;
  void Step() override;

 private:
  void Draw();
  std::FILE* out_;
  bool enabled_;
  bool drawn_ = false;
  int position_ = 0;
};

}  // namespace rf::cli
