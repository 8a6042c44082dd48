#pragma once
// The text of runeface-cli --help, written from the command and option tables.
#include <string>

namespace rf::cli {

std::string UsageText();

}  // namespace rf::cli
