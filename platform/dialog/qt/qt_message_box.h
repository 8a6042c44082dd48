#pragma once
#include "platform/message_box.h"

namespace rf {

// Message boxes as Qt windows, with the application's title as caption. Their standard
// buttons read in Korean once the Korean Qt translation is installed.
class QtMessageBoxService final : public MessageBoxService {
 public:
  int Show(std::u16string_view text, unsigned flags) override;
};

// Installs Qt's own Korean translation of its standard dialogs and buttons.
void InstallKoreanTranslation();

}  // namespace rf
