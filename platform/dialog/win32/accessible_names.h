#pragma once
// Names for screen readers of controls that the system reads by their own text but that show
// none (the colour swatch): told to the system's accessibility service, and taken back when the
// names go. Where the service is missing (COM not started, or a system without it), the controls
// keep the name of the zero-size label before them, which some readers use.
#include "platform/win32/windows_headers.h"

#include <string_view>
#include <vector>

namespace rf::win32 {

class AccessibleNames {
 public:
  AccessibleNames() = default;
  ~AccessibleNames();
  AccessibleNames(const AccessibleNames&) = delete;
  AccessibleNames& operator=(const AccessibleNames&) = delete;

  // Whether the service took the name.
  bool Name(HWND control, std::u16string_view name);

 private:
  std::vector<HWND> named_;
};

}  // namespace rf::win32
