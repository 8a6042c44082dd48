#pragma once
// The system's status bar and progress bar as Qt widgets.
#include <QProgressBar>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace rf {

// A bar along the bottom of its parent, spanning it: parts with right edges, a text in each.
class StatusBarWidget : public QWidget {
  Q_OBJECT
 public:
  explicit StatusBarWidget(QWidget* parent);
  ~StatusBarWidget() override;

  // Right edges in pixels; -1 stretches to the bar's right edge.
  void SetParts(const std::vector<int>& rightEdges);
  int PartCount() const { return static_cast<int>(edges_.size()); }
  QRect PartRect(int part) const;
  void SetText(int part, const QString& text);
  QString Text(int part) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceAlongBottom();

  std::vector<int> edges_;
  QStringList texts_;
};

// A progress bar with the system's step: StepIt adds it, wrapping past the end of the range.
class SteppedProgressBar : public QProgressBar {
  Q_OBJECT
 public:
  explicit SteppedProgressBar(QWidget* parent);

  void StepIt();
  int Step() const { return step_; }
  void SetStep(int step) { step_ = step; }

 private:
  int step_ = 10;
};

}  // namespace rf
