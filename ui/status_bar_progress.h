#pragma once
// Apply's progress shown in the main window's status bar.
#include "catalogue/apply.h"
#include "ui/rf_status_bar_ctrl.h"

namespace rf {

class StatusBarProgress final : public ApplyProgress {
 public:
  explicit StatusBarProgress(CRFStatusBarCtrl& bar) : bar_(bar) {}
  void SetStateText(std::u16string_view text) override;
  void SetPosition(int position) override;
  void Step() override;

 private:
  CRFStatusBarCtrl& bar_;
};

}  // namespace rf
