#include "ui/rf_status_bar_ctrl.h"

#include <QEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace rf {

namespace {
constexpr int kBorder = 2;
}

CRFStatusBarCtrl::CRFStatusBarCtrl() {
  m_progress.hide();
  m_progress.setTextVisible(false);
}

CRFStatusBarCtrl::~CRFStatusBarCtrl() {
  if (parentWidget() != nullptr) parentWidget()->removeEventFilter(this);
}

bool CRFStatusBarCtrl::Create(QWidget* parent, int /*id*/) {
  if (parent == nullptr) return false;
  setParent(parent);
  setFixedHeight(fontMetrics().height() + 2 * kBorder + 6);
  parent->installEventFilter(this);
  PlaceAlongBottom();
  show();
  return true;
}

void CRFStatusBarCtrl::PlaceAlongBottom() {
  if (QWidget* parent = parentWidget()) setGeometry(0, parent->height() - height(), parent->width(), height());
}

bool CRFStatusBarCtrl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) PlaceAlongBottom();
  return QWidget::eventFilter(watched, event);
}

void CRFStatusBarCtrl::SetupParts() {
  const int right = rect().right() + 1;  // the width of the client rectangle
  SetParts({right - 160, right - 100, right});
  m_progress.setParent(this);
  m_progress.setGeometry(GetRect(2));
  m_progress.setRange(0, 100);
  m_progress.setValue(0);
  step_ = 10;
  m_progress.show();
}

void CRFStatusBarCtrl::SetParts(const std::vector<int>& rightEdges) {
  edges_ = rightEdges;
  while (texts_.size() < static_cast<qsizetype>(edges_.size())) texts_.append(QString());
  update();
}

QRect CRFStatusBarCtrl::GetRect(int part) const {
  if (part < 0 || part >= PartCount()) return {};
  const int left = part == 0 ? 0 : edges_[static_cast<std::size_t>(part - 1)];
  int right = edges_[static_cast<std::size_t>(part)];
  if (right < 0) right = width();
  return QRect(QPoint(left, 0), QPoint(right - 1, height() - 1));
}

void CRFStatusBarCtrl::SetText(int part, const QString& text) {
  if (part < 0) return;
  // A part may be given its text before the parts are laid out; it keeps it afterwards.
  while (texts_.size() <= part) texts_.append(QString());
  texts_[part] = text;
  update();
}

QString CRFStatusBarCtrl::GetText(int part) const { return part >= 0 && part < texts_.size() ? texts_[part] : QString(); }

void CRFStatusBarCtrl::StepIt() {
  int next = m_progress.value() + step_;
  // The system's bar wraps to the start of its range when a step passes the end.
  if (next > m_progress.maximum()) next = m_progress.minimum() + (next - m_progress.maximum());
  m_progress.setValue(next);
}

void CRFStatusBarCtrl::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const int parts = std::max(PartCount(), 1);
  for (int part = 0; part < parts; ++part) {
    const QRect area = PartCount() == 0 ? rect() : GetRect(part);
    qDrawShadePanel(&painter, area.adjusted(0, 1, -1, -1), palette(), true, 1);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area.adjusted(kBorder + 2, 0, -kBorder, 0), Qt::AlignVCenter | Qt::AlignLeft, GetText(part));
  }
}

}  // namespace rf
