#pragma once
// The dialog layer: a window built from a numbered template of res/, whose controls report
// clicks, confirmed selections and spin changes to OnCommand / OnNotify by control id.
#include <QDialog>
#include <QFont>
#include <QMap>
#include <QRect>

#include "res/templates.h"

class QAction;
class QMenuBar;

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

class CDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CDialog(int templateId, QWidget* parent = nullptr);
  ~CDialog() override;

  // Builds the window, runs OnInitDialog and, unless it ended the dialog already, shows it
  // modally. Returns the result given to EndDialog (IDCANCEL when closed otherwise).
  int DoModal();

  // Builds the window as a modeless dialog and runs OnInitDialog; it stays hidden.
  void CreateModeless();

  // Ends a modal run with `result`; during OnInitDialog the window is then never shown.
  void EndDialog(int result);
  bool HasEnded() const { return ended_; }

  QWidget* GetDlgItem(int id) const { return controls_.value(id, nullptr); }
  template <typename T>
  T* Item(int id) const {
    return qobject_cast<T*>(GetDlgItem(id));
  }
  QString GetDlgItemText(int id) const;
  void SetDlgItemText(int id, const QString& text);

  // The menu of the window, by command id.
  QAction* MenuAction(int command) const { return menuActions_.value(command, nullptr); }
  bool IsMenuItemChecked(int command) const;
  void CheckMenuItem(int command, bool checked);
  QMenuBar* Menu() const { return menuBar_; }

  // The client area: the window below its menu, in which controls and status bars live.
  QWidget* Client() const { return client_; }

  // Dialog units to pixels, with the base units of the dialog font.
  QRect MapDialogRect(int x, int y, int cx, int cy) const;

  // Sends a command as a control or the menu would; for tests and keyboard shortcuts.
  bool SendCommand(int id, int notifyCode = 0) { return OnCommand(id, notifyCode); }

 protected:
  virtual bool OnInitDialog() { return true; }
  // A window may make a control of its own for a template entry; null means the usual kind.
  virtual QWidget* CreateCustomControl(const res::ControlTemplate& /*control*/, QWidget* /*parent*/) { return nullptr; }
  // Handles IDOK and IDCANCEL by calling OnOK / OnCancel; returns whether it was handled.
  virtual bool OnCommand(int id, int notifyCode);
  virtual bool OnNotify(int id, int code, int delta);
  virtual void OnOK() { EndDialog(1); }
  virtual void OnCancel() { EndDialog(2); }
  // Enter presses the focused push button, else the default button.
  void keyPressEvent(QKeyEvent* event) override;


 public:
  // Esc and the close box send Cancel; they end the dialog only through OnCancel.
  void reject() override;
  void accept() override;

 private:
  void Build();
  void BuildMenu(int menuId);
  QWidget* CreateControl(const res::ControlTemplate& control);
  void Connect(QWidget* widget, const res::ControlTemplate& control);

  const res::DialogTemplate* template_;
  QWidget* client_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  QMap<int, QWidget*> controls_;
  QMap<int, QAction*> menuActions_;
  QFont dialogFont_;
  QSize baseUnits_;
  bool built_ = false;
  bool ended_ = false;
  bool running_ = false;
  int result_ = 2;
};

// The font that dialog templates name ("MS Shell Dlg" and its size in points), as the Korean
// system would give it.
QFont DialogFont(int pointSize);

// An icon resource by number; null icon when there is none.
QIcon LoadIconResource(int id);

}  // namespace rf
