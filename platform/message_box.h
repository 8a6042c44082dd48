#pragma once
// Message boxes: one call with the flags of the system's message box. The caption is always
// the application's title.
#include <string_view>

#include "res/dialog_results.h"

namespace rf {

enum MessageBoxFlags : unsigned {
  MB_OK = 0x0,
  MB_YESNO = 0x4,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
  MB_DEFBUTTON1 = 0x000,
  MB_DEFBUTTON2 = 0x100,
};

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
