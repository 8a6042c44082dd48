#pragma once
// The Qt window of a dialog of the layer: Enter, Esc, the close box and the default button
// behave as on the system, and each reaches the dialog as its command.
#include <QDialog>

namespace rf {

class CDialog;

class DialogWindow : public QDialog {
  Q_OBJECT
 public:
  DialogWindow(CDialog& dialog, QWidget* parent);

  CDialog& Dialog() const { return dialog_; }

  // Esc and the close box send Cancel; they end the dialog only through OnCancel.
  void reject() override;
  void accept() override;

 protected:
  // Enter presses the focused push button, else the default button.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CDialog& dialog_;
};

// The dialog of the layer that `widget` is the window of; null for any other widget.
CDialog* DialogOfWindow(QWidget* widget);

}  // namespace rf
