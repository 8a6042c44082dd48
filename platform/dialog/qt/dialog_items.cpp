// The dialog layer on Qt: the window and its controls reached by id.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "platform/dialog/qt/dialog_impl.h"
#include "platform/dialog/qt/exact_text.h"
#include "platform/dialog/qt/owner_draw.h"
#include "platform/dialog/qt/qt_text.h"

namespace rf {

namespace {

// QRect's right() and bottom() name the last pixel inside, while a RECT ends one past it. Left 10
// and width 5 make right() 14 but the RECT's right 15, so the edges are computed from the size.
gdi::RECT ToRect(const QRect& rect) {
  return gdi::RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// The inverse of ToRect: because the RECT's far edges are exclusive, plain differences give the
// size.
QRect ToQRect(const gdi::RECT& rect) { return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top); }

QColor ToQColor(gdi::COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

}  // namespace

// Qt may have deleted the window along with its parent, in which case the text is empty.
std::u16string CDialog::GetWindowText() const {
  const QWidget* window = impl_->Window();
  return window != nullptr ? ToU16(window->windowTitle()) : std::u16string();
}

void CDialog::SetIcon(int iconId) {
  if (QWidget* window = impl_->Window()) window->setWindowIcon(LoadIconResource(iconId));
}

void CDialog::ShowWindow(bool show) {
  QWidget* window = impl_->Window();
  if (window == nullptr) return;
  if (!show) {
    window->hide();
    return;
  }
  window->show();
  // show() does nothing for a window that is already visible, so raising it is what brings it out
  // from behind others.
  window->raise();
}

bool CDialog::IsWindowVisible() const {
  const QWidget* window = impl_->Window();
  return window != nullptr && window->isVisible();
}

gdi::RECT CDialog::GetWindowRect() const {
  const QWidget* window = impl_->Window();
  return window != nullptr ? ToRect(QRect(window->mapToGlobal(QPoint(0, 0)), window->size())) : gdi::RECT{};
}

void CDialog::MoveWindow(int x, int y) {
  if (QWidget* window = impl_->Window()) window->move(x, y);
}

void CDialog::Invalidate() {
  if (QWidget* window = impl_->Window()) window->update();
}

// Paints before it returns, whereas Invalidate queues a paint for the event loop and lets several
// requests merge into one.
void CDialog::RedrawWindow() {
  if (QWidget* window = impl_->Window()) window->repaint();
}

// Qt places and draws in device-independent pixels and scales them to the screen itself.
int CDialog::GetDpi() const { return 96; }

// The window is checked as well as the client area, since the client pointer is not cleared when
// Qt deletes the window. Before Build the client pointer is null and the result an empty
// rectangle.
gdi::RECT CDialog::GetClientRect() const {
  const QWidget* client = impl_->Client();
  return client != nullptr && impl_->Window() != nullptr ? ToRect(client->rect()) : gdi::RECT{};
}

// Does nothing before Build, which makes the client area. Activating the layout applies the new
// size at once instead of waiting for the event loop, so a caller can read the window's rectangle
// right after.
void CDialog::SetClientSize(int width, int height) {
  QWidget* window = impl_->Window();
  QWidget* client = impl_->Client();
  if (window == nullptr || client == nullptr) return;
  client->setFixedSize(width, height);
  // The window's layout fixes its size to what it holds: the menu and the client area.
  if (QLayout* layout = window->layout()) layout->activate();
}

void CDialog::SetBackgroundPaint(PaintHandler paint) {
  QWidget* client = impl_->Client();
  if (impl_->Window() == nullptr || client == nullptr) return;
  // The previous painter goes first, so that the client area has one at a time; with none set,
  // deleting null does nothing.
  delete OwnerDrawOf(*client);
  new OwnerDraw(*client, std::move(paint));  // owned by the client area
}

// An empty function turns dropping off again. The test reads the stored copy, because the
// parameter has been moved from by then.
void CDialog::AcceptDroppedFiles(std::function<void(const std::vector<std::filesystem::path>& files)> dropped) {
  impl_->dropped = std::move(dropped);
  if (QWidget* window = impl_->Window()) window->setAcceptDrops(static_cast<bool>(impl_->dropped));
}

gdi::RECT CDialog::MapDialogRect(const gdi::RECT& units) const {
  return ToRect(impl_->MapDialogRect(units.left, units.top, units.right - units.left, units.bottom - units.top));
}

// False before Build and after the window is gone; controls added through AddItem count too.
bool CDialog::HasDlgItem(int id) const { return impl_->Item(id) != nullptr; }

// An unknown id gives a null widget, for which every cast fails, so the result is empty. For a
// static text shown with an ellipsis this is still the full text, since only its painting is
// shortened.
std::u16string CDialog::GetDlgItemText(int id) const {
  QWidget* widget = impl_->Item(id);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return ToU16(edit->text());
  if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) return ToU16(ExactText(*edit));
  if (auto* label = qobject_cast<QLabel*>(widget)) return ToU16(label->text());
  if (auto* button = qobject_cast<QPushButton*>(widget)) return ToU16(button->text());
  if (auto* group = qobject_cast<QGroupBox*>(widget)) return ToU16(group->title());
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return ToU16(combo->currentText());
  return {};
}

// A drop-down list has no branch here and stays as it is, although GetDlgItemText reads its
// current entry.
void CDialog::SetDlgItemText(int id, std::u16string_view text) {
  QWidget* widget = impl_->Item(id);
  const QString shown = ToQString(text);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(shown);
    // Qt leaves the caret at the end, scrolled there when the text is wider than the box; the
    // system's edit shows a new text from its start.
    edit->setCursorPosition(0);
  } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) SetExactText(*edit, shown);
  else if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(shown);
  else if (auto* button = qobject_cast<QPushButton*>(widget)) button->setText(shown);
  else if (auto* group = qobject_cast<QGroupBox*>(widget)) group->setTitle(shown);
}

bool CDialog::IsDlgButtonChecked(int id) const {
  const auto* button = qobject_cast<QAbstractButton*>(impl_->Item(id));
  return button != nullptr && button->isChecked();
}

// setChecked does not emit clicked, the signal that Connect listens to, so setting the state from
// code does not call OnCommand.
void CDialog::CheckDlgButton(int id, bool checked) {
  if (auto* button = qobject_cast<QAbstractButton*>(impl_->Item(id))) button->setChecked(checked);
}

void CDialog::EnableDlgItem(int id, bool enable) {
  if (QWidget* widget = impl_->Item(id)) widget->setEnabled(enable);
}

// Also false when the control itself is enabled but a widget that holds it is not.
bool CDialog::IsDlgItemEnabled(int id) const {
  const QWidget* widget = impl_->Item(id);
  return widget != nullptr && widget->isEnabled();
}

void CDialog::ShowDlgItem(int id, bool show) {
  if (QWidget* widget = impl_->Item(id)) widget->setVisible(show);
}

// Tells whether the control is really on show: while the dialog is hidden this is false, even
// after ShowDlgItem with true.
bool CDialog::IsDlgItemVisible(int id) const {
  const QWidget* widget = impl_->Item(id);
  return widget != nullptr && widget->isVisible();
}

void CDialog::SetDlgItemFocus(int id) {
  if (QWidget* widget = impl_->Item(id)) widget->setFocus();
}

// The focus may lie on a widget inside a control, which IdOf traces back to the control. The
// window is checked first because IdOf follows stored pointers. A focus in another window gives
// kNoId.
int CDialog::GetFocusedDlgItem() const {
  return impl_->Window() != nullptr ? impl_->IdOf(QApplication::focusWidget()) : dlg::kNoId;
}

// Tests the Tab bit alone, so a control that takes the focus only by a click is no tab stop.
bool CDialog::IsDlgItemTabStop(int id) const {
  const QWidget* widget = impl_->Item(id);
  return widget != nullptr && (widget->focusPolicy() & Qt::TabFocus) != 0;
}

// Asks the accessibility interface instead of the widget's own property, so that a name coming
// from the buddy label set in Build is found too.
std::u16string CDialog::GetDlgItemAccessibleName(int id) const {
  QWidget* widget = impl_->Item(id);
  QAccessibleInterface* accessible = widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
  return accessible != nullptr ? ToU16(accessible->text(QAccessible::Name)) : std::u16string();
}

TextSelection CDialog::GetDlgItemSelection(int id) const {
  QWidget* widget = impl_->Item(id);
  if (const auto* edit = qobject_cast<QLineEdit*>(widget)) {
    // Without a selection QLineEdit reports a start of -1, so the caret serves as both ends: a
    // caret at 3 gives 3 and 3. QTextCursor below does this by itself.
    if (!edit->hasSelectedText()) return TextSelection{edit->cursorPosition(), edit->cursorPosition()};
    return TextSelection{edit->selectionStart(), edit->selectionEnd()};
  }
  if (const auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
    const QTextCursor cursor = edit->textCursor();
    return TextSelection{cursor.selectionStart(), cursor.selectionEnd()};
  }
  return {};
}

void CDialog::SetDlgItemColours(int id, gdi::COLORREF text, gdi::COLORREF background) {
  QWidget* widget = impl_->Item(id);
  if (widget == nullptr) return;
  // Unset colours come from the window, as the control had them.
  const QPalette inherited = widget->parentWidget() != nullptr ? widget->parentWidget()->palette() : widget->palette();
  QPalette colours = widget->palette();
  colours.setColor(QPalette::WindowText, text == CLR_DEFAULT ? inherited.color(QPalette::WindowText) : ToQColor(text));
  colours.setColor(QPalette::Window, background == CLR_DEFAULT ? inherited.color(QPalette::Window) : ToQColor(background));
  widget->setPalette(colours);
  // Without a colour of its own the control is not filled, and what lies behind it shows through.
  widget->setAutoFillBackground(background != CLR_DEFAULT);
}

void CDialog::SetDlgItemCursor(int id, Cursor cursor) {
  if (QWidget* widget = impl_->Item(id)) widget->setCursor(cursor == Cursor::Hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CDialog::SetDlgItemPaint(int id, PaintHandler paint) {
  QWidget* widget = impl_->Item(id);
  if (widget == nullptr) return;
  // Replaces the earlier painter instead of adding a second one to the same control.
  delete OwnerDrawOf(*widget);
  new OwnerDraw(*widget, std::move(paint));  // owned by the control
}

void CDialog::InvalidateDlgItem(int id) {
  if (QWidget* widget = impl_->Item(id)) widget->update();
}

void CDialog::RedrawDlgItem(int id) {
  QWidget* widget = impl_->Item(id);
  if (widget == nullptr) return;
  if (OwnerDraw* drawing = OwnerDrawOf(*widget)) {
    drawing->Redraw();
  } else {
    widget->repaint();
  }
}

// Relative to the parent widget, which for the template's controls is the client area;
// GetDlgItemScreenRect gives the same size in screen coordinates.
gdi::RECT CDialog::GetDlgItemRect(int id) const {
  const QWidget* widget = impl_->Item(id);
  return widget != nullptr ? ToRect(widget->geometry()) : gdi::RECT{};
}

gdi::RECT CDialog::GetDlgItemScreenRect(int id) const {
  const QWidget* widget = impl_->Item(id);
  return widget != nullptr ? ToRect(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size())) : gdi::RECT{};
}

// Qt holds the size to the control's minimum, so a drop-down list widened for its longest entry
// does not become narrower than that.
void CDialog::MoveDlgItem(int id, const gdi::RECT& rect) {
  if (QWidget* widget = impl_->Item(id)) widget->setGeometry(ToQRect(rect));
}

// What the control would like for its present content, style and font, whatever size it has now.
gdi::SIZE CDialog::GetDlgItemIdealSize(int id) const {
  const QWidget* widget = impl_->Item(id);
  if (widget == nullptr) return {};
  const QSize size = widget->sizeHint();
  return gdi::SIZE{size.width(), size.height()};
}

// The list of children keeps its length after the window is deleted, so the window decides whether
// there are any.
int CDialog::GetChildCount() const { return impl_->Window() != nullptr ? impl_->ChildCount() : 0; }

// Going by index reaches the controls without an id as well, such as plain labels. An index out of
// range gives an empty rectangle.
gdi::RECT CDialog::GetChildRect(int child) const {
  const QWidget* widget = impl_->Child(child);
  return widget != nullptr ? ToRect(widget->geometry()) : gdi::RECT{};
}

void CDialog::MoveChild(int child, const gdi::RECT& rect) {
  if (QWidget* widget = impl_->Child(child)) widget->setGeometry(ToQRect(rect));
}

// Leads from an id to the index that GetChildRect and MoveChild take; -1 means there is none, and
// both of them accept that.
int CDialog::GetChildOfDlgItem(int id) const { return impl_->ChildOf(id); }

}  // namespace rf
