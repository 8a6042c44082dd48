#pragma once
// The command line's stand-ins for the windows: message boxes print their text, questions take
// the answer given on the command line, and progress is a bar on a terminal.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "catalogue/apply.h"
#include "cli/phrase.h"
#include "platform/message_box.h"
#include "platform/ui_language.h"

namespace rf::cli {

// Where the program speaks, and in which language.
struct Streams {
  std::FILE* out;
  std::FILE* err;
  std::FILE* in = stdin;  // read for --subset -
  UiLanguage language = UiLanguage::kEnglish;
};

// A line of the program's own on the standard output: a result.
void Say(const Streams& streams, const Said& text);
// A line of the program's own on the standard error, behind its name: an error, or a warning.
void Error(const Streams& streams, const Said& message);
void Warning(const Streams& streams, const Said& message);
// One of the windows' messages as an error: Korean in both languages.
void Error(const Streams& streams, std::u16string_view message);

// A path as the console shows it: UTF-8, as all of the program's console output.
std::string ConsoleText(const std::filesystem::path& path);

// A progress bar on a terminal: drawn while the indicator is past its start, and taken off the
// line when it is back there or a message is to be written.
class TerminalProgress final : public ApplyProgress {
 public:
  // Draws only when `out` is a terminal.
  explicit TerminalProgress(std::FILE* out);
  void SetStateText(std::u16string_view text) override;
  void SetPosition(int position) override;
  void Step() override;
  // Leaves the line empty, the cursor at its start; the next change draws the bar again.
  void Clear();

 private:
  void Draw();
  std::FILE* out_;
  bool enabled_;
  bool drawn_ = false;
  int position_ = 0;
};

// Messages and questions go to `out`; failures and warnings to `err`, as errors of the program.
class ConsoleMessageBox final : public MessageBoxService {
 public:
  // `answer`: what every question is answered (IDYES or IDNO).
  ConsoleMessageBox(std::FILE* out, std::FILE* err, int answer) : out_(out), err_(err), answer_(answer) {}
  int Show(std::u16string_view text, unsigned flags) override;
  bool AnswersAtOnce() const override { return true; }

  int ErrorsShown() const { return errorsShown_; }
  // A message is written on a line of its own, not after a progress bar.
  void ClearsFirst(TerminalProgress& progress) { progress_ = &progress; }

 private:
  std::FILE* out_;
  std::FILE* err_;
  int answer_;
  int errorsShown_ = 0;
  TerminalProgress* progress_ = nullptr;
};

}  // namespace rf::cli
