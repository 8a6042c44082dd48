#pragma once
// A status bar along the bottom of a window's client area: parts with right edges and a text each.
#include <span>
#include <string>
#include <string_view>

#include "platform/gdi/gdi_types.h"

namespace rf {

class CDialog;

class CStatusBarCtrl {
 public:
  CStatusBarCtrl() = default;
  virtual ~CStatusBarCtrl() = default;
  CStatusBarCtrl(const CStatusBarCtrl&) = delete;
  CStatusBarCtrl& operator=(const CStatusBarCtrl&) = delete;

  // Makes the bar, visible, as control `id` of `parent`; it keeps to the client area's bottom
  // edge and spans its width. False when it is made already.
  bool Create(CDialog& parent, int id);
  bool IsCreated() const { return parent_ != nullptr; }

  // Parts by right edge in pixels; -1 stretches to the bar's right edge.
  bool SetParts(std::span<const int> rightEdges);
  int GetParts() const;
  // A part's rectangle in the bar; empty for a part that does not exist.
  gdi::RECT GetRect(int part) const;
  // A part may be given its text before the parts are laid out; it keeps it afterwards.
  bool SetText(int part, std::u16string_view text);
  std::u16string GetText(int part) const;
  gdi::RECT GetClientRect() const;
  // Paints the bar now, for a long operation that shows its progress before it returns.
  void UpdateWindow();

  CDialog* Parent() const { return parent_; }
  int Id() const { return id_; }

 private:
  CDialog* parent_ = nullptr;
  int id_ = 0;
};

}  // namespace rf
