#pragma once
// Message boxes: one call with the flags of the system's message box. The caption is always
// the application's title.
#include <string_view>

#include "platform/windows_names.h"

namespace rf {

// The flags are the system's: MB_OK, MB_YESNO, MB_ICON*, MB_DEFBUTTON* (platform/windows_names.h).

inline constexpr unsigned kMessageBoxButtonMask = 0xF;
inline constexpr unsigned kMessageBoxIconMask = 0xF0;
inline constexpr unsigned kMessageBoxDefaultMask = 0xF00;

inline constexpr std::u16string_view kApplicationTitle = u"Runeface";

class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  // Shows `text` and returns the button chosen (IDOK, IDYES, IDNO).
  virtual int Show(std::u16string_view text, unsigned flags) = 0;
};

}  // namespace rf
