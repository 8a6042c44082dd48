// The status bar and progress bar of the dialog layer on Qt widgets.
#include <vector>

#include "platform/dialog/progress_ctrl.h"
#include "platform/dialog/status_bar.h"
#include "platform/dialog/qt/dialog_impl.h"
#include "platform/dialog/qt/qt_text.h"
#include "platform/dialog/qt/status_bar_widget.h"

namespace rf {

namespace {

// Looks the bar up by its id on every call instead of keeping a widget pointer. A null parent or
// an item of another class gives null, which the callers turn into false, zero or an empty result.
StatusBarWidget* BarOf(const CDialog* parent, int id) {
  return parent != nullptr ? qobject_cast<StatusBarWidget*>(parent->Backend().Item(id)) : nullptr;
}

SteppedProgressBar* ProgressOf(const CDialog* dialog, int id) {
  return dialog != nullptr ? qobject_cast<SteppedProgressBar*>(dialog->Backend().Item(id)) : nullptr;
}

}  // namespace

bool CStatusBarCtrl::Create(CDialog& parent, int id) {
  QWidget* client = parent.Backend().Client();
  // One object makes one bar at most: a second Create() after a success fails, as does an id that
  // the dialog already has.
  if (parent_ != nullptr || client == nullptr || parent.HasDlgItem(id)) return false;
  auto* bar = new StatusBarWidget(client);
  parent.Backend().AddItem(id, bar);
  // Qt keeps a child hidden when it is added to a window already on screen, until it is shown
  // explicitly.
  bar->show();
  // Set only once everything has succeeded, so a failed Create() can be tried again.
  parent_ = &parent;
  id_ = id;
  return true;
}

bool CStatusBarCtrl::SetParts(std::span<const int> rightEdges) {
  StatusBarWidget* bar = BarOf(parent_, id_);
  if (bar == nullptr) return false;
  // The edges are copied, so the caller's array need not outlive the call.
  bar->SetParts(std::vector<int>(rightEdges.begin(), rightEdges.end()));
  return true;
}

int CStatusBarCtrl::GetParts() const {
  const StatusBarWidget* bar = BarOf(parent_, id_);
  return bar != nullptr ? bar->PartCount() : 0;
}

gdi::RECT CStatusBarCtrl::GetRect(int part) const {
  const StatusBarWidget* bar = BarOf(parent_, id_);
  if (bar == nullptr) return {};
  const QRect rect = bar->PartRect(part);
  if (rect.isNull()) return {};
  // QRect's right() and bottom() name the last pixel inside, while RECT's edges lie one past it:
  // left 0 and width 100 give right() 99 and an edge of 100.
  return gdi::RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}

bool CStatusBarCtrl::SetText(int part, std::u16string_view text) {
  StatusBarWidget* bar = BarOf(parent_, id_);
  if (bar == nullptr || part < 0) return false;
  bar->SetText(part, ToQString(text));
  return true;
}

std::u16string CStatusBarCtrl::GetText(int part) const {
  const StatusBarWidget* bar = BarOf(parent_, id_);
  return bar != nullptr ? ToU16(bar->Text(part)) : std::u16string();
}

gdi::RECT CStatusBarCtrl::GetClientRect() const {
  const StatusBarWidget* bar = BarOf(parent_, id_);
  return bar != nullptr ? gdi::RECT{0, 0, bar->width(), bar->height()} : gdi::RECT{};
}

void CStatusBarCtrl::UpdateWindow() {
  // repaint() paints before it returns, where update() would wait for the event loop; new text
  // thus shows even while the caller is busy.
  if (StatusBarWidget* bar = BarOf(parent_, id_)) bar->repaint();
}

bool CProgressCtrl::Create(CDialog& dialog, int id, const gdi::RECT& rect, int parentId) {
  // Parent id 0 means the dialog's client area; any other id puts the bar inside that item, and
  // `rect` then counts from that item's corner.
  QWidget* parent = parentId == 0 ? dialog.Backend().Client() : dialog.Backend().Item(parentId);
  if (dialog_ != nullptr || parent == nullptr || dialog.HasDlgItem(id)) return false;
  auto* bar = new SteppedProgressBar(parent);
  // Qt wants a size, not the far edges: left 10 and right 110 become a width of 100.
  bar->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  dialog.Backend().AddItem(id, bar);
  bar->show();
  dialog_ = &dialog;
  id_ = id;
  return true;
}

void CProgressCtrl::SetRange(int lower, int upper) {
  if (SteppedProgressBar* bar = ProgressOf(dialog_, id_)) bar->setRange(lower, upper);
}

int CProgressCtrl::GetLower() const {
  const SteppedProgressBar* bar = ProgressOf(dialog_, id_);
  return bar != nullptr ? bar->minimum() : 0;
}

int CProgressCtrl::GetUpper() const {
  const SteppedProgressBar* bar = ProgressOf(dialog_, id_);
  return bar != nullptr ? bar->maximum() : 0;
}

void CProgressCtrl::SetPos(int position) {
  if (SteppedProgressBar* bar = ProgressOf(dialog_, id_)) bar->setValue(position);
}

int CProgressCtrl::GetPos() const {
  const SteppedProgressBar* bar = ProgressOf(dialog_, id_);
  // Zero also stands for a missing bar, so it can't be told from a bar at position 0.
  return bar != nullptr ? bar->value() : 0;
}

void CProgressCtrl::SetStep(int step) {
  // The step is kept in the widget, so a value set while there is no bar is dropped, not saved for
  // a later Create().
  if (SteppedProgressBar* bar = ProgressOf(dialog_, id_)) bar->SetStep(step);
}

int CProgressCtrl::GetStep() const {
  const SteppedProgressBar* bar = ProgressOf(dialog_, id_);
  return bar != nullptr ? bar->Step() : 0;
}

void CProgressCtrl::StepIt() {
  if (SteppedProgressBar* bar = ProgressOf(dialog_, id_)) bar->StepIt();
}

void CProgressCtrl::UpdateWindow() {
  if (SteppedProgressBar* bar = ProgressOf(dialog_, id_)) bar->repaint();
}

}  // namespace rf
