#pragma once
// The back end's side of a dialog of the layer: its Qt window, controls and menu.
#include <QFont>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/dialog/qt/dialog_window.h"
#include "platform/dialog/dialog_template.h"

class QAction;
class QMenuBar;

namespace rf {

class CDialog::Impl {
 public:
  Impl(CDialog& dialog, const dlg::DialogTemplate& layout, CDialog* parent);
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Makes the window and its controls from the template, once.
  void Build();
  // Where the dialog's own handlers are reached.
  bool Command(int id, int notifyCode) { return dialog_.OnCommand(id, notifyCode); }
  bool Notify(int id, unsigned code, int delta) { return dialog_.OnNotify(id, code, delta); }
  bool InitDialog() { return dialog_.OnInitDialog(); }
  // Files dropped on the window go here; none are taken while it is empty.
  std::function<void(const std::vector<std::filesystem::path>&)> dropped;

  // The window; null once Qt has deleted it with its parent.
  DialogWindow* Window() const { return window_.data(); }
  // The client area: the window below its menu.
  QWidget* Client() const { return client_; }
  // A control by id, and the one made for a template entry; null when there is none.
  QWidget* Item(int id) const { return Window() != nullptr ? controls_.value(id, nullptr) : nullptr; }
  QWidget* Child(int child) const;
  // The id of the control that is `widget` or holds it; kNoId when none does.
  int IdOf(const QWidget* widget) const;
  int ChildOf(int id) const;
  int ChildCount() const { return static_cast<int>(children_.size()); }
  // Adds a control made after the template's, such as a status bar.
  void AddItem(int id, QWidget* widget) { controls_.insert(id, widget); }
  QAction* MenuAction(int command) const { return Window() != nullptr ? menuActions_.value(command, nullptr) : nullptr; }
  QRect MapDialogRect(int x, int y, int cx, int cy) const;

  // Builds the window and runs OnInitDialog; then, unless it ended the dialog, runs it modally.
  int DoModal();
  void CreateModeless();
  void End(int result);
  bool HasEnded() const { return ended_; }

 private:
  void BuildMenu(const dlg::MenuTemplate& menu);
  QWidget* CreateControl(const dlg::ControlTemplate& control);
  void Connect(QWidget* widget, const dlg::ControlTemplate& control);

  CDialog& dialog_;
  const dlg::DialogTemplate* template_;
  QPointer<DialogWindow> window_;
  QWidget* client_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  std::vector<QWidget*> children_;  // in template order
  QMap<int, QWidget*> controls_;
  QMap<int, QAction*> menuActions_;
  QFont dialogFont_;
  QSize baseUnits_;
  bool built_ = false;
  bool ended_ = false;
  bool running_ = false;
  int result_ = 0;
};

// The font that dialog templates name ("MS Shell Dlg" and its size in points), as the Korean
// system would give it.
QFont DialogFont(int pointSize);

// An icon resource by number; null icon when there is none.
QIcon LoadIconResource(int id);

}  // namespace rf
