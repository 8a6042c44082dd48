#pragma once
// The command line companion, from its arguments as UTF-8 on every system.
#include <string>
#include <vector>

namespace rf::cli {

// Runs one command; `arguments` come without the program's name. Returns the exit status.
int RunProgram(const std::vector<std::string>& arguments);

}  // namespace rf::cli
