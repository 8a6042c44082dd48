#pragma once
// The desktop's shell: programs and addresses handed to the system's shell.
#include "platform/shell.h"

namespace rf::win32 {

class SystemShell : public Shell {
 public:
  bool Run(std::u16string_view program, std::u16string_view parameter) override;
  bool Open(std::u16string_view address) override;
};

}  // namespace rf::win32
