#pragma once
// Qt widgets for the control kinds that Qt has no exact match for.
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "platform/dialog/dialog_template.h"

namespace rf {

// Makes the Enter key in a multi-line edit press the dialog's default button.
class EnterPressesDefault : public QObject {
  Q_OBJECT
 public:
  explicit EnterPressesDefault(QWidget* dialog) : QObject(dialog), dialog_(dialog) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* dialog_;
};

// A multi-line edit's line break, with whatever modifier: Qt would put a line separator for
// Shift+Enter, a character of its own that the system's edit makes no line break of.
class LineBreakKeys : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// A static text: optionally ends in an ellipsis when too long, and reports clicks when it
// was made with the notify style.
class StaticText : public QLabel {
  Q_OBJECT
 public:
  StaticText(const QString& text, unsigned style, QWidget* parent);

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  unsigned style_;
};

// A push-like button showing a glyph icon (a black letter on a transparent background) in the
// button's own text colour, so that the letter shows on a dark button face as on a light one.
class GlyphIconButton : public QPushButton {
  Q_OBJECT
 public:
  GlyphIconButton(const QIcon& glyph, QWidget* parent);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Tint();
  QIcon glyph_;
};

// A drop-down list at least as wide as its longest entry in the style in use: the template's width
// is a minimum, so that no entry shows clipped when the list is closed.
class DropDownList : public QComboBox {
  Q_OBJECT
 public:
  explicit DropDownList(QWidget* parent);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void FitLongestEntry();
};

// An up-down control: two arrow buttons that propose a change of one step. With no range set,
// the system's control runs from 100 down to 0, so the up (right) arrow proposes -1 and the
// down (left) arrow +1.
class UpDownControl : public QWidget {
  Q_OBJECT
 public:
  UpDownControl(bool horizontal, bool tabStop, QWidget* parent);

  // A click on the up (right) arrow or the down (left) arrow.
  void ClickUp() { emit deltaProposed(-1); }
  void ClickDown() { emit deltaProposed(+1); }

 signals:
  void deltaProposed(int delta);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // With the focus: the arrow keys step as the arrows do (Right and Up as the up arrow).
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void PlaceArrows();
  QWidget* down_;
  QWidget* up_;
  bool horizontal_;
};

}  // namespace rf
