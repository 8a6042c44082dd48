/*
 * Fills the gaps between Qt's stock widgets and the control behaviour that the dialog layer
 * expects. The two event filters split the Enter key of a multi-line edit between them: unmodified
 * Enter can press the default button, Shift+Enter breaks the line. The widgets turn mouse and key
 * input into the signals clicked and deltaProposed, which the dialog back end connects to its
 * handlers. Tinted icons, minimum widths and arrow positions are derived values, so they are
 * worked out again when the palette, entries, font, style, size or focus behind them change.
 */
#include "platform/dialog/qt/controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

#include <algorithm>

namespace rf {

// Sees the key before the edit does; returning true swallows it, so no line break is typed. When
// no enabled default button is found, the key goes on to the edit as usual.
bool EnterPressesDefault::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() != Qt::NoModifier) {
    return QObject::eventFilter(watched, event);
  }
  // The search goes through nested widgets too, and the first match ends it.
  for (auto* button : dialog_->findChildren<QPushButton*>()) {
    if (button->isDefault() && button->isEnabled()) {
      button->click();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

// Takes Enter only when Shift is held, whatever other modifiers come with it. This never competes
// with EnterPressesDefault, which wants no modifier at all.
bool LineBreakKeys::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QPlainTextEdit*>(watched);
  if (edit == nullptr || event->type() != QEvent::KeyPress || edit->isReadOnly()) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || !(key->modifiers() & Qt::ShiftModifier)) {
    return QObject::eventFilter(watched, event);
  }
  QTextCursor cursor = edit->textCursor();
  cursor.insertBlock();
  // textCursor() hands out a copy, so the moved cursor is given back to put the caret after the
  // break.
  edit->setTextCursor(cursor);
  return true;
}

StaticText::StaticText(const QString& text, unsigned style, QWidget* parent) : QLabel(text, parent), style_(style) {
  if (style & dlg::kSunken) setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Qt::Alignment alignment = (style & dlg::kCentreHorizontally) ? Qt::AlignHCenter : Qt::AlignLeft;
  alignment |= (style & dlg::kCentreVertically) ? Qt::AlignVCenter : Qt::AlignTop;
  setAlignment(alignment);
  setTextFormat(Qt::PlainText);
  // A static text shows "&" as it is, unless it is a label with a mnemonic; ours have none.
  setWordWrap(!(style & dlg::kCentreVertically) && text.contains(u'\n'));
  // Both bits are needed. keyPressEvent later reads this policy to decide whether a key counts as
  // a click.
  if ((style & dlg::kTabStop) && (style & dlg::kNotify)) setFocusPolicy(Qt::StrongFocus);
}

// The focus rectangle inside the frame, as the style draws it for a focused control.
static void PaintFocus(QWidget& widget, QPainter& painter, const QRect& inside) {
  QStyleOptionFocusRect focus;
  focus.initFrom(&widget);
  focus.rect = inside;
  widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, &widget);
}

// The keyboard's way to a click. Auto-repeat is left out, so holding the key down clicks once.
void StaticText::keyPressEvent(QKeyEvent* event) {
  const bool clicks = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (focusPolicy() != Qt::NoFocus && clicks && !event->isAutoRepeat()) {
    emit clicked();
    return;
  }
  QLabel::keyPressEvent(event);
}

// The text is shortened only while painting: text() keeps the full string. As this path bypasses
// QLabel's own painting, it has to draw the frame itself.
void StaticText::paintEvent(QPaintEvent* event) {
  if (!(style_ & dlg::kEndEllipsis)) {
    QLabel::paintEvent(event);
    if (hasFocus()) {
      QPainter painter(this);
      PaintFocus(*this, painter, contentsRect().adjusted(1, 1, -1, -1));
    }
    return;
  }
  QPainter painter(this);
  drawFrame(&painter);
  const QRect area = contentsRect().adjusted(2, 0, -2, 0);
  const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
  painter.setPen(palette().color(foregroundRole()));
  painter.drawText(area, static_cast<int>(alignment()), shown);
}

// Letting go outside the label emits nothing, so dragging off before the release cancels the
// click.
void StaticText::mouseReleaseEvent(QMouseEvent* event) {
  if ((style_ & dlg::kNotify) && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
  QLabel::mouseReleaseEvent(event);
}

GlyphIconButton::GlyphIconButton(const QIcon& glyph, QWidget* parent) : QPushButton(parent), glyph_(glyph) { Tint(); }

void GlyphIconButton::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) Tint();
}

// Starts from the untouched glyph_ each time, so repeated palette changes don't build on an
// earlier tint. SourceIn keeps the glyph's alpha and replaces its colour, which is why the
// background must be transparent.
void GlyphIconButton::Tint() {
  QIcon tinted;
  for (const QSize size : glyph_.availableSizes()) {
    QPixmap pixmap = glyph_.pixmap(size);
    QPainter painter(&pixmap);
    // The glyph's shape, in the colour the style writes the button's text in.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), palette().color(QPalette::ButtonText));
    // The painter must let go of the pixmap before the icon takes it.
    painter.end();
    tinted.addPixmap(pixmap);
  }
  setIcon(tinted);
}

// The connections hold for the model present now; a model set later would not be watched. Removed
// rows need no signal, as the width never shrinks.
DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {
  const auto refit = [this] { FitLongestEntry(); };
  connect(model(), &QAbstractItemModel::rowsInserted, this, refit);
  connect(model(), &QAbstractItemModel::dataChanged, this, refit);
  connect(model(), &QAbstractItemModel::modelReset, this, refit);
}

void DropDownList::changeEvent(QEvent* event) {
  QComboBox::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) FitLongestEntry();
}

// Raises the minimum width, never lowers it. With a longest entry of 100, a field of 80 and a
// control 104 wide, the shortfall is 22 and the minimum becomes 126. An empty list measures 0.
void DropDownList::FitLongestEntry() {
  int longest = 0;
  for (int i = 0; i < count(); ++i) longest = std::max(longest, fontMetrics().horizontalAdvance(itemText(i)));
  // The style draws the closed list's text one pixel in from each side of its edit field.
  constexpr int kLabelInsets = 2;
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.rect = QRect(QPoint(), size());
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  const int shortfall = longest + kLabelInsets - field.width();
  // The field grows with the control pixel for pixel, so the shortfall is what the control lacks.
  if (shortfall > 0) setMinimumWidth(width() + shortfall);
}

UpDownControl::UpDownControl(bool horizontal, bool tabStop, QWidget* parent) : QWidget(parent), horizontal_(horizontal) {
  if (tabStop) setFocusPolicy(Qt::StrongFocus);
  auto* down = new QToolButton(this);
  auto* up = new QToolButton(this);
  down->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
  up->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
  down->setAutoRepeat(true);
  up->setAutoRepeat(true);
  // The arrows refuse the focus so that it stays on the control, whose keyPressEvent handles the
  // keys.
  down->setFocusPolicy(Qt::NoFocus);
  up->setFocusPolicy(Qt::NoFocus);
  connect(down, &QToolButton::clicked, this, [this] { ClickDown(); });
  connect(up, &QToolButton::clicked, this, [this] { ClickUp(); });
  down_ = down;
  up_ = up;
}

// Both key pairs work in either orientation, and a held key keeps stepping because auto-repeat is
// not filtered.
void UpDownControl::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up:
      ClickUp();
      return;
    case Qt::Key_Left:
    case Qt::Key_Down:
      ClickDown();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void UpDownControl::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!hasFocus()) return;
  // Over the arrows, which fill the control: a frame that shows where the keys go.
  QPainter painter(this);
  // Child widgets paint over their parent, so the frame shows in the border that PlaceArrows
  // leaves free.
  PaintFocus(*this, painter, rect());
}

void UpDownControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceArrows();
}

void UpDownControl::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  PlaceArrows();
}

void UpDownControl::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  PlaceArrows();
}

// The second button takes the remainder, so odd sizes leave no gap: 17 pixels without focus split
// into 8 and 9, and with focus the inner 13 into 6 and 7.
void UpDownControl::PlaceArrows() {
  // With the focus, the arrows leave a border for the focus frame around them.
  const QRect area = hasFocus() ? rect().adjusted(2, 2, -2, -2) : rect();
  if (horizontal_) {
    const int half = area.width() / 2;
    down_->setGeometry(area.x(), area.y(), half, area.height());
    up_->setGeometry(area.x() + half, area.y(), area.width() - half, area.height());
  } else {
    const int half = area.height() / 2;
    up_->setGeometry(area.x(), area.y(), area.width(), half);
    down_->setGeometry(area.x(), area.y() + half, area.width(), area.height() - half);
  }
  update();
}

}  // namespace rf
