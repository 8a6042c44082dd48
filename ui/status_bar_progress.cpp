#include "ui/status_bar_progress.h"

namespace rf {

// Apply runs inside one command; the bar is repainted at once so that its progress shows.
void StatusBarProgress::SetStateText(std::u16string_view text) {
  bar_.SetText(1, text);
  bar_.UpdateWindow();
}

void StatusBarProgress::SetPosition(int position) {
  bar_.Progress().SetPos(position);
  bar_.Progress().UpdateWindow();
}

void StatusBarProgress::Step() {
  bar_.StepIt();
  bar_.Progress().UpdateWindow();
}

}  // namespace rf
