#include "ui/rf_status_bar_ctrl.h"

#include <array>

#include "platform/dialog/dialog.h"

namespace rf {

namespace {

// The state word's part and the progress bar's, in pixels at 96 dots per inch.
constexpr int kStatePart = 60;
constexpr int kProgressPart = 100;

}  // namespace

void CRFStatusBarCtrl::SetupParts(int progressId) {
  LayOutParts(progressId);
  if (Parent() == nullptr || !m_progress.Create(*Parent(), progressId, GetRect(2), Id())) return;
  m_progress.SetRange(0, 100);
  m_progress.SetPos(0);
  m_progress.SetStep(10);
}

void CRFStatusBarCtrl::LayOutParts(int progressId) {
  const int right = GetClientRect().right;  // the width of the client rectangle
  const auto scaled = [this](int pixels) { return Parent() != nullptr ? Parent()->ScalePixels(pixels) : pixels; };
  const std::array edges = {right - scaled(kStatePart + kProgressPart), right - scaled(kProgressPart), right};
  SetParts(edges);
  if (Parent() != nullptr && Parent()->HasDlgItem(progressId)) Parent()->MoveDlgItem(progressId, GetRect(2));
}

}  // namespace rf
