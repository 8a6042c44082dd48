#include "platform/qt/dialog.h"

#include <QAction>
#include <QComboBox>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/qt/controls.h"
#include "platform/qt/qt_text.h"

namespace rf {

namespace {

constexpr int kScreenDpi = 96;

QSize BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  // The average width of the 52 Latin letters and the character height, as the system
  // measures a dialog font.
  const int width = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Dividing by 26 gives twice the average width, and adding 1 before halving rounds it: an extent
  // of 338 gives 13, then 7.
  return QSize((width / 26 + 1) / 2, metrics.height());
}

}  // namespace

QFont DialogFont(int pointSize) {
  QFont font;
  // "MS Shell Dlg" is Gulim on a Korean system; free Korean faces stand in for it.
  font.setFamilies({QStringLiteral("Gulim"), QStringLiteral("굴림"), QStringLiteral("NanumGothic"),
                    QStringLiteral("UnDotum"), QStringLiteral("DejaVu Sans")});
  // Adding 36, half of 72, rounds to the nearest pixel: 9 points give 900 / 72 = 12, and 8 points
  // give 804 / 72 = 11.
  font.setPixelSize((pointSize * kScreenDpi + 36) / 72);
  return font;
}

QIcon LoadIconResource(int id) {
  const QString path = QStringLiteral(":/res/icons/%1.png").arg(id);
  return QIcon(path);
}

bool EnterPressesDefault::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() != Qt::NoModifier) {
    return QObject::eventFilter(watched, event);
  }
  for (auto* button : dialog_->findChildren<QPushButton*>()) {
    if (button->isDefault() && button->isEnabled()) {
      button->click();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

CDialog::CDialog(int templateId, QWidget* parent)
    : QDialog(parent), template_(res::FindDialogTemplate(templateId)) {
  dialogFont_ = DialogFont(template_ != nullptr ? template_->pointSize : 9);
  baseUnits_ = BaseUnitsOf(dialogFont_);
}

// Defined here, where Impl is a complete type, as unique_ptr needs in order to delete it.
CDialog::~CDialog() = default;

QRect CDialog::MapDialogRect(int x, int y, int cx, int cy) const {
  const int bx = baseUnits_.width();
  const int by = baseUnits_.height();
  return QRect(x * bx / 4, y * by / 8, cx * bx / 4, cy * by / 8);
}

void CDialog::Build() {
  if (built_) return;
  built_ = true;
  setFont(dialogFont_);
  if (template_ == nullptr) return;

  setWindowTitle(ToQString(template_->caption));
  Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint;
  if (template_->style & res::kMinimiseBox) flags |= Qt::WindowMinimizeButtonHint;
  if (template_->style & res::kPopup) flags = Qt::Popup | Qt::FramelessWindowHint;
  setWindowFlags(flags);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (template_->menu != 0) {
    BuildMenu(template_->menu);
    layout->setMenuBar(menuBar_);
  }
  client_ = new QWidget(this);
  const QRect clientRect = MapDialogRect(0, 0, template_->cx, template_->cy);
  client_->setFixedSize(clientRect.size());
  layout->addWidget(client_);

  for (const auto& control : template_->controls) {
    QWidget* widget = CreateControl(control);
    QRect geometry = MapDialogRect(control.x, control.y, control.cx, control.cy);
    // A drop-down list's template height is that of its open list; closed, it is one line high.
    if (control.kind == res::ControlKind::DropDownList) geometry.setHeight(widget->sizeHint().height());
    widget->setGeometry(geometry);
    if (control.id != res::kNoId) controls_.insert(control.id, widget);
    Connect(widget, control);
  }
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* CDialog::CreateControl(const res::ControlTemplate& control) {
  if (QWidget* custom = CreateCustomControl(control, client_)) return custom;
  const QString text = ToQString(control.text);
  switch (control.kind) {
    case res::ControlKind::GroupBox:
      return new QGroupBox(text, client_);
    case res::ControlKind::Static:
      return new StaticText(text, control.style, client_);
    case res::ControlKind::BlackFrame:
    case res::ControlKind::WhiteFrame: {
      auto* frame = new QFrame(client_);
      frame->setFrameStyle(QFrame::Box | QFrame::Plain);
      frame->setLineWidth(1);
      QPalette palette = frame->palette();
      palette.setColor(QPalette::WindowText, control.kind == res::ControlKind::BlackFrame ? Qt::black : Qt::white);
      frame->setPalette(palette);
      return frame;
    }
    case res::ControlKind::Icon: {
      auto* label = new QLabel(client_);
      const QIcon icon = LoadIconResource(control.icon);
      if (!icon.isNull()) label->setPixmap(icon.pixmap(32, 32));
      return label;
    }
    case res::ControlKind::Edit: {
      if (control.style & res::kMultiline) {
        auto* edit = new QPlainTextEdit(text, client_);
        edit->setLineWrapMode((control.style & res::kAutoHScroll) ? QPlainTextEdit::NoWrap
                                                                   : QPlainTextEdit::WidgetWidth);
        edit->setTabChangesFocus(true);
        // Without the want-return style the Enter key presses the default button.
        if (!(control.style & res::kWantReturn)) edit->installEventFilter(new EnterPressesDefault(this));
        return edit;
      }
      return new QLineEdit(text, client_);
    }
    case res::ControlKind::PushButton:
    case res::ControlKind::DefPushButton:
    case res::ControlKind::PushLikeCheckBox: {
      auto* button = new QPushButton(text, client_);
      button->setAutoDefault(false);
      if (control.kind == res::ControlKind::DefPushButton) button->setDefault(true);
      if (control.kind == res::ControlKind::PushLikeCheckBox) {
        button->setCheckable(true);
        const QIcon icon = LoadIconResource(control.icon);
        if (!icon.isNull()) button->setIcon(icon);
      }
      return button;
    }
    case res::ControlKind::DropDownList: {
      auto* combo = new DropDownList(client_);
      combo->setEditable(false);
      combo->setMaxVisibleItems(24);
      return combo;
    }
    case res::ControlKind::UpDown:
      return new UpDownControl((control.style & res::kHorizontal) != 0, client_);
  }
  return new QWidget(client_);
}

void CDialog::Connect(QWidget* widget, const res::ControlTemplate& control) {
  const int id = control.id;
  if (id == res::kNoId) return;
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id, BN_CLICKED); });
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    connect(combo, &QComboBox::activated, this, [this, id] { OnCommand(id, CBN_SELENDOK); });
  } else if (auto* text = qobject_cast<StaticText*>(widget)) {
    connect(text, &StaticText::clicked, this, [this, id] { OnCommand(id, STN_CLICKED); });
  } else if (auto* spin = qobject_cast<UpDownControl*>(widget)) {
    connect(spin, &UpDownControl::deltaProposed, this, [this, id](int delta) { OnNotify(id, UDN_DELTAPOS, delta); });
  }
}

void CDialog::BuildMenu(int menuId) {
  const res::MenuTemplate* menu = res::FindMenuTemplate(menuId);
  menuBar_ = new QMenuBar(this);
  if (menu == nullptr) return;

  std::function<void(QWidget*, std::span<const res::MenuItem>)> addItems =
      [&](QWidget* target, std::span<const res::MenuItem> items) {
        for (const auto& item : items) {
          if (item.flags & res::kMenuSeparator) {
            if (auto* m = qobject_cast<QMenu*>(target)) m->addSeparator();
            continue;
          }
          if (item.flags & res::kMenuPopup) {
            auto* sub = new QMenu(ToQString(item.text), target);
            addItems(sub, item.items);
            if (auto* bar = qobject_cast<QMenuBar*>(target)) bar->addMenu(sub);
            if (auto* m = qobject_cast<QMenu*>(target)) m->addMenu(sub);
            continue;
          }
          auto* action = new QAction(ToQString(item.text), target);
          const int command = item.command;
          if (item.flags & res::kMenuChecked) {
            action->setCheckable(true);
            action->setChecked(true);
          }
          connect(action, &QAction::triggered, this, [this, action, command] {
            // Qt flips a checkable item on its own; here the command handler decides.
            if (action->isCheckable()) action->setChecked(!action->isChecked());
            OnCommand(command, 0);
          });
          target->addAction(action);
          menuActions_.insert(command, action);
        }
      };
  addItems(menuBar_, menu->items);
}

bool CDialog::IsMenuItemChecked(int command) const {
  const QAction* action = MenuAction(command);
  return action != nullptr && action->isChecked();
}

void CDialog::CheckMenuItem(int command, bool checked) {
  if (QAction* action = MenuAction(command)) {
    action->setCheckable(true);
    action->setChecked(checked);
  }
}

QString CDialog::GetDlgItemText(int id) const {
  QWidget* widget = GetDlgItem(id);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) return edit->toPlainText();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<QPushButton*>(widget)) return button->text();
  if (auto* group = qobject_cast<QGroupBox*>(widget)) return group->title();
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText();
  return {};
}

void CDialog::SetDlgItemText(int id, const QString& text) {
  QWidget* widget = GetDlgItem(id);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->setText(text);
  else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) edit->setPlainText(text);
  else if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(text);
  else if (auto* button = qobject_cast<QPushButton*>(widget)) button->setText(text);
  else if (auto* group = qobject_cast<QGroupBox*>(widget)) group->setTitle(text);
}

int CDialog::DoModal() {
  Build();
  ended_ = false;
  result_ = 2;
  OnInitDialog();
  if (ended_) return result_;
  running_ = true;
  if (template_ != nullptr && (template_->style & res::kCentre)) {
    adjustSize();
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
  }
  exec();
  running_ = false;
  return result_;
}

void CDialog::CreateModeless() {
  Build();
  OnInitDialog();
}

void CDialog::EndDialog(int result) {
  result_ = result;
  ended_ = true;
  if (running_) QDialog::done(result);
}

bool CDialog::OnCommand(int id, int /*notifyCode*/) {
  if (id == 1) {
    OnOK();
    return true;
  }
  if (id == 2) {
    OnCancel();
    return true;
  }
  return false;
}

bool CDialog::OnNotify(int /*id*/, int /*code*/, int /*delta*/) { return false; }

void CDialog::keyPressEvent(QKeyEvent* event) {
  const bool enter = (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier) ||
                     (event->key() == Qt::Key_Enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier);
  // Our push buttons are not auto-default, so a focused one passes Enter up to here. A push-like
  // check box is no push button: Enter on it stays with the default button.
  auto* focused = qobject_cast<QPushButton*>(focusWidget());
  if (enter && focused != nullptr && !focused->isCheckable() && focused->isEnabled() && focused->isVisible()) {
    focused->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Esc and the close box arrive here; they are the Cancel command, as on the system.
void CDialog::reject() { OnCommand(2, 0); }

void CDialog::accept() { OnCommand(1, 0); }

}  // namespace rf
