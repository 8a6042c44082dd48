// The dialog layer on Qt: the window built from its template, and its modal run.
#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "platform/dialog/qt/controls.h"
#include "platform/dialog/qt/dialog_impl.h"
#include "platform/dialog/qt/qt_text.h"
#include "platform/windows_names.h"

namespace rf {

namespace {

// A fixed figure, not the screen's own, because Qt does the scaling. CDialog::GetDpi answers the
// same number, and the two must stay equal.
constexpr int kScreenDpi = 96;

QSize BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  // The average width of the 52 Latin letters and the character height, as the system
  // measures a dialog font.
  const int width = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Dividing by 26 gives twice the average, and the +1 before halving rounds to the nearest pixel.
  // A total advance of 340 gives 13, then 14 / 2 = 7, for a true average of about 6.5.
  return QSize((width / 26 + 1) / 2, metrics.height());
}

}  // namespace

QFont DialogFont(int pointSize) {
  QFont font;
  // "MS Shell Dlg" is Gulim on a Korean system; free Korean faces stand in for it.
  font.setFamilies({QStringLiteral("Gulim"), QStringLiteral("굴림"), QStringLiteral("NanumGothic"), QStringLiteral("UnDotum"),
                    QStringLiteral("DejaVu Sans")});
  // Adding 36, half of 72, rounds to the nearest pixel: 8 points give (768 + 36) / 72 = 11, and 9
  // points give 12. A pixel size keeps the font independent of the screen's logical resolution.
  font.setPixelSize((pointSize * kScreenDpi + 36) / 72);
  return font;
}

QIcon LoadIconResource(int id) {
  const QString path = QStringLiteral(":/res/icons/%1.png").arg(id);
  return QIcon(path);
}

// Makes only the bare window; its controls come with Build. The base units are ready from here on,
// so MapDialogRect works before that. The template is kept by pointer, not copied, and so must
// outlive the dialog.
CDialog::Impl::Impl(CDialog& dialog, const dlg::DialogTemplate& layout, CDialog* parent) : dialog_(dialog), template_(&layout) {
  window_ = new DialogWindow(dialog, parent != nullptr ? parent->Backend().Window() : nullptr);
  dialogFont_ = DialogFont(template_->pointSize);
  baseUnits_ = BaseUnitsOf(dialogFont_);
}

// The window goes with the dialog, unless Qt deleted it already with a parent window.
CDialog::Impl::~Impl() { delete window_.data(); }

// Horizontal units are quarters of the base width, vertical ones eighths of the base height. With
// base units of 6 by 12, a size of 50 by 14 becomes 75 by 21. Each value is cut off on its own, so
// edges can differ by a pixel: x = 7 and cx = 7 give 10 + 10 = 20, while 14 units alone give 21.
QRect CDialog::Impl::MapDialogRect(int x, int y, int cx, int cy) const {
  const int bx = baseUnits_.width();
  const int by = baseUnits_.height();
  return QRect(x * bx / 4, y * by / 8, cx * bx / 4, cy * by / 8);
}

// The window is checked first because children_ still holds its pointers after Qt has deleted the
// widgets with the window.
QWidget* CDialog::Impl::Child(int child) const {
  if (Window() == nullptr || child < 0 || child >= ChildCount()) return nullptr;
  return children_[static_cast<std::size_t>(child)];
}

// Ancestors count, so a widget inside a composite control is reported under that control's id. The
// stored pointers are followed without a check, so callers must know that the window still exists.
int CDialog::Impl::IdOf(const QWidget* widget) const {
  for (auto control = controls_.cbegin(); widget != nullptr && control != controls_.cend(); ++control) {
    if (control.value() == widget || control.value()->isAncestorOf(widget)) return control.key();
  }
  return dlg::kNoId;
}

// Finds the template position by comparing pointers. A control added through AddItem has an id but
// no place in children_, so it gives -1.
int CDialog::Impl::ChildOf(int id) const {
  QWidget* const item = Item(id);
  for (int child = 0; item != nullptr && child < ChildCount(); ++child) {
    if (children_[static_cast<std::size_t>(child)] == item) return child;
  }
  return -1;
}

void CDialog::Impl::Build() {
  DialogWindow* const window = Window();
  if (built_ || window == nullptr) return;
  built_ = true;
  // Set before any control exists, so that the controls inherit the font and their size hints are
  // measured in it.
  window->setFont(dialogFont_);

  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  client_ = new QWidget(window);
  layout->addWidget(client_);
  // Ties the window's size to its contents: changing the client area's fixed size is enough to
  // resize the window.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  window->setWindowTitle(ToQString(template_->caption));
  Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint;
  if (template_->style & dlg::kMinimiseBox) flags |= Qt::WindowMinimizeButtonHint;
  // A popup replaces the whole set of flags, title bar and buttons included, instead of adding to
  // it.
  if (template_->style & dlg::kPopup) flags = Qt::Popup | Qt::FramelessWindowHint;
  window->setWindowFlags(flags);

  if (template_->menu != nullptr) {
    BuildMenu(*template_->menu);
    layout->setMenuBar(menuBar_);
  }
  const QRect clientRect = MapDialogRect(0, 0, template_->cx, template_->cy);
  client_->setFixedSize(clientRect.size());

  QLabel* label = nullptr;  // the label just before, which names the control after it
  for (const auto& control : template_->controls) {
    QWidget* widget = CreateControl(control);
    if (!control.name.empty()) widget->setAccessibleName(ToQString(control.name));
    // Uses the label from the previous round, before the next statement replaces it. Only the
    // control directly after a label can become its buddy, and only if it takes the focus.
    if (label != nullptr && widget->focusPolicy() != Qt::NoFocus) label->setBuddy(widget);
    label = control.kind == dlg::ControlKind::Static && control.id == dlg::kNoId && !control.text.empty()
                ? qobject_cast<QLabel*>(widget)
                : nullptr;
    QRect geometry = MapDialogRect(control.x, control.y, control.cx, control.cy);
    // A drop-down list's template height is that of its open list; closed, it is one line high.
    if (control.kind == dlg::ControlKind::DropDownList) geometry.setHeight(widget->sizeHint().height());
    widget->setGeometry(geometry);
    // Every control goes in here, with or without an id, so that the index matches the template's
    // order. The id map below skips controls without an id, and a repeated id would leave the
    // later control in it.
    children_.push_back(widget);
    if (control.id != dlg::kNoId) controls_.insert(control.id, widget);
    Connect(widget, control);
  }
}

// The new widget is a child of the client area, which owns it and sets the origin of its
// coordinates. A kind without a case still gets a plain widget, so the template indices stay in
// step.
QWidget* CDialog::Impl::CreateControl(const dlg::ControlTemplate& control) {
  const QString text = ToQString(control.text);
  switch (control.kind) {
    case dlg::ControlKind::GroupBox:
      return new QGroupBox(text, client_);
    case dlg::ControlKind::Static:
      return new StaticText(text, control.style, client_);
    case dlg::ControlKind::BlackFrame:
    case dlg::ControlKind::WhiteFrame: {
      auto* frame = new QFrame(client_);
      frame->setFrameStyle(QFrame::Box | QFrame::Plain);
      frame->setLineWidth(1);
      QPalette palette = frame->palette();
      // A plain box frame is drawn in the WindowText colour, so the palette is what makes it black
      // or white.
      palette.setColor(QPalette::WindowText, control.kind == dlg::ControlKind::BlackFrame ? Qt::black : Qt::white);
      frame->setPalette(palette);
      return frame;
    }
    case dlg::ControlKind::Icon: {
      auto* label = new QLabel(client_);
      const QIcon icon = LoadIconResource(control.icon);
      if (!icon.isNull()) label->setPixmap(icon.pixmap(32, 32));
      return label;
    }
    case dlg::ControlKind::Edit: {
      if (control.style & dlg::kMultiline) {
        auto* edit = new QPlainTextEdit(text, client_);
        edit->setLineWrapMode((control.style & dlg::kAutoHScroll) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        edit->setTabChangesFocus(true);
        // Owned by the edit, while the filter below belongs to the window. Their order does not
        // matter, since they take different Enter presses.
        edit->installEventFilter(new LineBreakKeys(edit));
        // Without the want-return style the Enter key presses the default button.
        if (!(control.style & dlg::kWantReturn)) edit->installEventFilter(new EnterPressesDefault(Window()));
        return edit;
      }
      return new QLineEdit(text, client_);
    }
    case dlg::ControlKind::PushButton:
    case dlg::ControlKind::DefPushButton:
    case dlg::ControlKind::PushLikeCheckBox: {
      const QIcon glyph = control.kind == dlg::ControlKind::PushLikeCheckBox ? LoadIconResource(control.icon) : QIcon();
      auto* button = glyph.isNull() ? new QPushButton(client_) : new GlyphIconButton(glyph, client_);
      button->setText(text);
      // In a Qt dialog push buttons are auto-default, so one with the focus would become the
      // default button. With that off, the default stays with the button the template names, which
      // is also what EnterPressesDefault looks for.
      button->setAutoDefault(false);
      if (control.kind == dlg::ControlKind::DefPushButton) button->setDefault(true);
      if (control.kind == dlg::ControlKind::PushLikeCheckBox) button->setCheckable(true);
      return button;
    }
    case dlg::ControlKind::DropDownList: {
      auto* combo = new DropDownList(client_);
      combo->setEditable(false);
      combo->setMaxVisibleItems(24);
      return combo;
    }
    case dlg::ControlKind::UpDown:
      return new UpDownControl((control.style & dlg::kHorizontal) != 0, (control.style & dlg::kTabStop) != 0, client_);
  }
  return new QWidget(client_);
}

// Routes user actions to the dialog's handlers; edits, frames and controls without an id report
// nothing. The window is the context object of each connection, so the connections end when it is
// deleted.
void CDialog::Impl::Connect(QWidget* widget, const dlg::ControlTemplate& control) {
  const int id = control.id;
  if (id == dlg::kNoId) return;
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    QObject::connect(button, &QPushButton::clicked, Window(), [this, id] { Command(id, BN_CLICKED); });
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    // activated comes from a choice by the user, even of the same entry, and not from a change of
    // the index in code.
    QObject::connect(combo, &QComboBox::activated, Window(), [this, id] { Command(id, CBN_SELENDOK); });
  } else if (auto* text = qobject_cast<StaticText*>(widget)) {
    QObject::connect(text, &StaticText::clicked, Window(), [this, id] { Command(id, STN_CLICKED); });
  } else if (auto* spin = qobject_cast<UpDownControl*>(widget)) {
    QObject::connect(spin, &UpDownControl::deltaProposed, Window(), [this, id](int delta) { Notify(id, UDN_DELTAPOS, delta); });
  }
}

void CDialog::Impl::BuildMenu(const dlg::MenuTemplate& menu) {
  menuBar_ = new QMenuBar(Window());

  // A std::function, because the lambda calls itself for submenus. It holds locals by reference,
  // which is fine as it runs only within this method; the action handlers below outlive it and so
  // copy what they need.
  std::function<void(QWidget*, std::span<const dlg::MenuItem>)> addItems = [&](QWidget* target,
                                                                               std::span<const dlg::MenuItem> items) {
    for (const auto& item : items) {
      if (item.flags & dlg::kMenuSeparator) {
        // A separator directly on the menu bar matches no QMenu and is dropped.
        if (auto* m = qobject_cast<QMenu*>(target)) m->addSeparator();
        continue;
      }
      if (item.flags & dlg::kMenuPopup) {
        auto* sub = new QMenu(ToQString(item.text), target);
        addItems(sub, item.items);
        if (auto* bar = qobject_cast<QMenuBar*>(target)) bar->addMenu(sub);
        if (auto* m = qobject_cast<QMenu*>(target)) m->addMenu(sub);
        continue;
      }
      auto* action = new QAction(ToQString(item.text), target);
      const int command = item.command;
      // Only items that start out checked are made checkable here.
      if (item.flags & dlg::kMenuChecked) {
        action->setCheckable(true);
        action->setChecked(true);
      }
      QObject::connect(action, &QAction::triggered, Window(), [this, action, command] {
        // Qt flips a checkable item on its own; here the command handler decides.
        if (action->isCheckable()) action->setChecked(!action->isChecked());
        Command(command, 0);
      });
      target->addAction(action);
      menuActions_.insert(command, action);
    }
  };
  addItems(menuBar_, menu.items);
}

// The state is reset before InitDialog because that handler may already end the dialog; its result
// is then returned without the window being shown. Starting from IDCANCEL makes a window closed
// without EndDialog count as cancelled.
int CDialog::Impl::DoModal() {
  Build();
  ended_ = false;
  result_ = IDCANCEL;
  InitDialog();
  DialogWindow* const window = Window();
  if (ended_ || window == nullptr) return result_;
  running_ = true;
  const QWidget* owner = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
  if ((template_->style & dlg::kCentreOnOwner) != 0 && owner != nullptr && owner->isVisible()) {
    // The size must be settled before centring, which works from the frame's width and height.
    window->adjustSize();
    QRect placed(QPoint(), window->frameGeometry().size());
    placed.moveCenter(owner->frameGeometry().center());
    // Kept on the owner's screen whole, as the system keeps a message box.
    if (const QScreen* screen = owner->screen()) {
      const QRect available = screen->availableGeometry();
      // QRect's right() is the last pixel inside, hence the +1: on a screen from 0 to 1919, a
      // window 300 wide may start at 1620 at most. The inner max keeps the bounds in order when
      // the window is wider than the screen, and its left edge then stays visible.
      placed.moveLeft(
          std::clamp(placed.left(), available.left(), std::max(available.left(), available.right() - placed.width() + 1)));
      placed.moveTop(
          std::clamp(placed.top(), available.top(), std::max(available.top(), available.bottom() - placed.height() + 1)));
    }
    // This else branch below also serves a dialog meant for its owner when there is no visible
    // owner: it goes to the middle of the screen.
    window->move(placed.topLeft());
  } else if ((template_->style & (dlg::kCentre | dlg::kCentreOnOwner)) != 0) {
    window->adjustSize();
    if (const QScreen* screen = window->screen()) window->move(screen->availableGeometry().center() - window->rect().center());
  }
  // The return value is not needed, as End has stored the result before it closes the window.
  window->exec();
  running_ = false;
  return result_;
}

// Leaves the window hidden; ShowWindow brings it up.
void CDialog::Impl::CreateModeless() {
  Build();
  InitDialog();
}

// Closes the window only while DoModal is running it. At other times it just records the end,
// which DoModal checks after InitDialog and HasEnded reports for a modeless dialog.
void CDialog::Impl::End(int result) {
  result_ = result;
  ended_ = true;
  if (running_ && Window() != nullptr) Window()->done(result);
}

CDialog::CDialog(const dlg::DialogTemplate& layout, CDialog* parent) : impl_(std::make_unique<Impl>(*this, layout, parent)) {}

CDialog::~CDialog() = default;

int CDialog::DoModal() { return impl_->DoModal(); }

void CDialog::CreateModeless() { impl_->CreateModeless(); }

void CDialog::EndDialog(int result) { impl_->End(result); }

bool CDialog::HasEnded() const { return impl_->HasEnded(); }

}  // namespace rf
