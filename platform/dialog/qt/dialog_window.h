#pragma once
// The Qt window of a dialog of the layer: Enter, Esc, the close box and the default button
// behave as on the system, and each reaches the dialog as its command.
#include <QDialog>

#include <filesystem>
#include <vector>

class QMimeData;

namespace rf {

class CDialog;

class DialogWindow : public QDialog {
  Q_OBJECT
 public:
  DialogWindow(CDialog& dialog, QWidget* parent);

  CDialog& Dialog() const { return dialog_; }

  // Files dropped from a file manager: their local paths, to the dialog's handler.
  static std::vector<std::filesystem::path> LocalFilesOf(const QMimeData* data);

  // Esc and the close box send Cancel; they end the dialog only through OnCancel.
  void reject() override;
  void accept() override;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // Enter presses the focused push button, else the default button.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CDialog& dialog_;
};

// The dialog of the layer that `widget` is the window of; null for any other widget.
CDialog* DialogOfWindow(QWidget* widget);

}  // namespace rf
