#include "ui/rf_status_bar_ctrl.h"

#include <array>

namespace rf {

void CRFStatusBarCtrl::SetupParts(int progressId) {
  const int right = GetClientRect().right;  // the width of the client rectangle
  const std::array edges = {right - 160, right - 100, right};
  SetParts(edges);
  if (Parent() == nullptr || !m_progress.Create(*Parent(), progressId, GetRect(2), Id())) return;
  m_progress.SetRange(0, 100);
  m_progress.SetPos(0);
  m_progress.SetStep(10);
}

}  // namespace rf
