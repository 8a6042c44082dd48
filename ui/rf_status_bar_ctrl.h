#pragma once
// The main window's status bar: the account id, the state word and a progress bar.
#include "platform/dialog/progress_ctrl.h"
#include "platform/dialog/status_bar.h"

namespace rf {

class CRFStatusBarCtrl : public CStatusBarCtrl {
 public:
  // Three parts with right edges R - 160, R - 100 and R, and the progress bar in the last one,
  // from 0 to 100 in steps of 10, as control `progressId` of the bar's window. The widths are
  // pixels at 96 dots per inch, scaled to the window's DPI.
  void SetupParts(int progressId);
  // The parts and the progress bar placed again, for the window's DPI now.
  void LayOutParts(int progressId);

  CProgressCtrl& Progress() { return m_progress; }
  const CProgressCtrl& Progress() const { return m_progress; }
  // Adds the step to the position, as the system's progress bar does.
  void StepIt() { m_progress.StepIt(); }

 private:
  CProgressCtrl m_progress;
};

}  // namespace rf
