/*
 * Turns messages, answers and progress into text on the given streams. Messages go through Print,
 * while the bar is written with fprintf straight to its own stream. A message box that was handed
 * a bar takes it off the line before it prints, and the bar returns at its next change.
 */
#include "cli/console.h"

#include <unistd.h>

#include <algorithm>
#include <string>

#include "cli/console_output.h"
#include "cli/messages.h"
#include "platform/text.h"

namespace rf::cli {

void Say(const Streams& streams, const Said& text) { Print(streams.out, text.In(streams.language) + "\n"); }

void Error(const Streams& streams, const Said& message) {
  Print(streams.err, std::string(msg::kProgramPrefix) + message.In(streams.language) + "\n");
}

void Warning(const Streams& streams, const Said& message) { Error(streams, Fill(msg::kWarning, {message})); }

void Error(const Streams& streams, std::u16string_view message) { Error(streams, Said(Utf16ToUtf8(message))); }

std::string ConsoleText(const std::filesystem::path& path) { return Utf16ToUtf8(PathToUtf16(path)); }

int ConsoleMessageBox::Show(std::u16string_view text, unsigned flags) {
  if (progress_ != nullptr) progress_->Clear();
  // The buttons decide before the icon: a yes/no question goes to the output even with a warning
  // icon, and is not counted as an error.
  const bool question = (flags & kMessageBoxButtonMask) == MB_YESNO;
  const unsigned icon = flags & kMessageBoxIconMask;
  if (!question && (icon == MB_ICONERROR || icon == MB_ICONWARNING)) {
    Print(err_, std::string(msg::kProgramPrefix) + Utf16ToUtf8(text) + "\n");
    // OptionSetup reads this count after a failure and gives a message of its own only while it is
    // zero.
    ++errorsShown_;
    return IDOK;
  }
  Print(out_, Utf16ToUtf8(text) + "\n");
  if (!question) return IDOK;
  Print(out_, answer_ == IDYES ? "→ 예\n" : "→ 아니요\n");
  return answer_;
}

TerminalProgress::TerminalProgress(std::FILE* out) : out_(out), enabled_(isatty(fileno(out)) != 0) {}

void TerminalProgress::SetStateText(std::u16string_view) {}

void TerminalProgress::SetPosition(int position) {
  position_ = std::clamp(position, 0, 100);
  Draw();
}

void TerminalProgress::Step() {
  position_ += 10;
  // From 100 a step leads to 10, not to 0, since 0 would take the bar away.
  if (position_ > 100) position_ -= 100;  // the indicator starts over, as the window's does
  Draw();
}

void TerminalProgress::Clear() {
  if (!drawn_) return;
  // Sixty blanks cover the 47 columns that Draw fills.
  std::fprintf(out_, "\r%*s\r", 60, "");
  std::fflush(out_);
  drawn_ = false;
}

void TerminalProgress::Draw() {
  if (!enabled_) return;
  // At rest, before and after the run, there is no bar.
  if (position_ == 0) {
    Clear();
    return;
  }
  constexpr int kWidth = 40;
  // Rounded down: 99 percent fills 39 of the 40 places.
  const int filled = position_ * kWidth / 100;
  std::fprintf(out_, "\r[%s%s] %3d%%", std::string(static_cast<std::size_t>(filled), '#').c_str(),
               std::string(static_cast<std::size_t>(kWidth - filled), ' ').c_str(), position_);
  std::fflush(out_);
  drawn_ = true;
}

}  // namespace rf::cli
