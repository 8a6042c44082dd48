#include "platform/dialog/qt/status_bar_widget.h"

#include <QEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

namespace rf {

namespace {
constexpr int kBorder = 2;
}

StatusBarWidget::StatusBarWidget(QWidget* parent) : QWidget(parent) {
  setFixedHeight(fontMetrics().height() + 2 * kBorder + 6);
  parent->installEventFilter(this);
  PlaceAlongBottom();
}

StatusBarWidget::~StatusBarWidget() {
  if (parentWidget() != nullptr) parentWidget()->removeEventFilter(this);
}

void StatusBarWidget::PlaceAlongBottom() {
  if (QWidget* parent = parentWidget()) setGeometry(0, parent->height() - height(), parent->width(), height());
}

bool StatusBarWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) PlaceAlongBottom();
  return QWidget::eventFilter(watched, event);
}

void StatusBarWidget::SetParts(const std::vector<int>& rightEdges) {
  edges_ = rightEdges;
  while (texts_.size() < static_cast<qsizetype>(edges_.size())) texts_.append(QString());
  update();
}

QRect StatusBarWidget::PartRect(int part) const {
  if (part < 0 || part >= PartCount()) return {};
  const int left = part == 0 ? 0 : edges_[static_cast<std::size_t>(part - 1)];
  int right = edges_[static_cast<std::size_t>(part)];
  if (right < 0) right = width();
  return QRect(QPoint(left, 0), QPoint(right - 1, height() - 1));
}

void StatusBarWidget::SetText(int part, const QString& text) {
  if (part < 0) return;
  while (texts_.size() <= part) texts_.append(QString());
  texts_[part] = text;
  update();
}

QString StatusBarWidget::Text(int part) const { return part >= 0 && part < texts_.size() ? texts_[part] : QString(); }

void StatusBarWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const int parts = std::max(PartCount(), 1);
  for (int part = 0; part < parts; ++part) {
    const QRect area = PartCount() == 0 ? rect() : PartRect(part);
    qDrawShadePanel(&painter, area.adjusted(0, 1, -1, -1), palette(), true, 1);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area.adjusted(kBorder + 2, 0, -kBorder, 0), Qt::AlignVCenter | Qt::AlignLeft, Text(part));
  }
}

SteppedProgressBar::SteppedProgressBar(QWidget* parent) : QProgressBar(parent) {
  setTextVisible(false);
  setRange(0, 100);
  setValue(0);
}

void SteppedProgressBar::StepIt() {
  int next = value() + step_;
  // The system's bar wraps to the start of its range when a step passes the end.
  if (next > maximum()) next = minimum() + (next - maximum());
  setValue(next);
}

}  // namespace rf
