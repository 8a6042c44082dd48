#include "ui/status_bar_progress.h"

#include <QCoreApplication>

#include "platform/qt/qt_text.h"

namespace rf {

// Apply runs inside one command; the bar is repainted at once so that its progress shows.
void StatusBarProgress::SetStateText(std::u16string_view text) {
  bar_.SetText(1, ToQString(text));
  bar_.repaint();
}

void StatusBarProgress::SetPosition(int position) {
  bar_.Progress().setValue(position);
  bar_.Progress().repaint();
}

void StatusBarProgress::Step() {
  bar_.StepIt();
  bar_.Progress().repaint();
}

}  // namespace rf
