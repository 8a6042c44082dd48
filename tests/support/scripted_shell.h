#pragma once
// A desktop shell for tests: records what it was asked to run or open and answers as told.
#include <string>
#include <vector>

#include "platform/shell.h"

namespace rf::test {

class ScriptedShell final : public Shell {
 public:
  bool Run(std::u16string_view program, std::u16string_view parameter) override {
    runs.push_back(std::u16string(program) + u" " + std::u16string(parameter));
    return runSucceeds;
  }
  bool Open(std::u16string_view address) override {
    opened.emplace_back(address);
    return openSucceeds;
  }
  bool runSucceeds = false;  // no "iexplore.exe" here
  bool openSucceeds = true;
  std::vector<std::u16string> runs;
  std::vector<std::u16string> opened;
};

}  // namespace rf::test
