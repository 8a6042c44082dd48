#pragma once
// A progress bar: a position in a range, advanced by a step.
#include "platform/gdi/gdi_types.h"

namespace rf {

class CDialog;

class CProgressCtrl {
 public:
  CProgressCtrl() = default;
  CProgressCtrl(const CProgressCtrl&) = delete;
  CProgressCtrl& operator=(const CProgressCtrl&) = delete;

  // Makes the bar, visible, as control `id` of `dialog` at `rect` of the client area of the
  // control `parentId` (0: of the window). It runs from 0 to 100 in steps of 10.
  bool Create(CDialog& dialog, int id, const gdi::RECT& rect, int parentId = 0);
  bool IsCreated() const { return dialog_ != nullptr; }

  void SetRange(int lower, int upper);
  int GetLower() const;
  int GetUpper() const;
  void SetPos(int position);
  int GetPos() const;
  void SetStep(int step);
  int GetStep() const;
  // Adds the step to the position; past the end of the range it wraps to its start.
  void StepIt();
  // Paints the bar now.
  void UpdateWindow();

 private:
  CDialog* dialog_ = nullptr;
  int id_ = 0;
};

}  // namespace rf
