#pragma once
// Message boxes as the system shows them, over the window that is active (the innermost of a
// modal chain, also while another program has the activation).
#include "platform/message_box.h"

namespace rf::win32 {

class SystemMessageBoxService : public MessageBoxService {
 public:
  int Show(std::u16string_view text, unsigned flags) override;
};

}  // namespace rf::win32
