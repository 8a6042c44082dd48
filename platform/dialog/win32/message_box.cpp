#include "platform/dialog/win32/message_box.h"

#include <string>

#include "platform/dialog/win32/modal_owner.h"
#include "platform/win32/wide_text.h"

namespace rf::win32 {

int SystemMessageBoxService::Show(std::u16string_view text, unsigned flags) {
  const std::wstring shown = ToWide(text);
  const std::wstring caption = ToWide(kApplicationTitle);
  const int chosen = ::MessageBoxW(ModalOwner(nullptr), shown.c_str(), caption.c_str(), flags);
  // Without a box (no memory), the safe answer: nothing was confirmed.
  if (chosen == 0) return (flags & kMessageBoxButtonMask) == MB_YESNO ? IDNO : IDOK;
  return chosen;
}

}  // namespace rf::win32
