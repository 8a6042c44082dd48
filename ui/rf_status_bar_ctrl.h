#pragma once
// The main window's status bar: the account id, the state word and a progress bar.
#include <QProgressBar>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace rf {

class CRFStatusBarCtrl : public QWidget {
  Q_OBJECT
 public:
  CRFStatusBarCtrl();
  ~CRFStatusBarCtrl() override;

  // Creates the bar as a visible child of `parent`, along its bottom edge.
  bool Create(QWidget* parent, int id = 0);

  // Three parts with right edges R - 160, R - 100 and R, and the progress bar in the last one.
  void SetupParts();

  // Parts: right edges in pixels; -1 stretches to the bar's right edge.
  void SetParts(const std::vector<int>& rightEdges);
  int PartCount() const { return static_cast<int>(edges_.size()); }
  QRect GetRect(int part) const;
  void SetText(int part, const QString& text);
  QString GetText(int part) const;

  QProgressBar& Progress() { return m_progress; }
  const QProgressBar& Progress() const { return m_progress; }
  // Adds the step to the position, as the system's progress bar does.
  void StepIt();
  int Step() const { return step_; }
  void SetStep(int step) { step_ = step; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceAlongBottom();

  QProgressBar m_progress;
  std::vector<int> edges_;
  QStringList texts_;
  int step_ = 10;
};

}  // namespace rf
