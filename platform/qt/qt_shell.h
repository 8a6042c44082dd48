/*
 * Declares the shell that runs programs and opens addresses through Qt.
 */
#pragma once
#include "platform/shell.h"

namespace rf {

class QtShell final : public Shell {
 public:
  bool Run(std::u16string_view program, std::u16string_view parameter) override;
  bool Open(std::u16string_view address) override;
};

}  // namespace rf
