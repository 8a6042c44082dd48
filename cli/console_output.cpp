#include "cli/console_output.h"

namespace rf::cli {

// A terminal here takes UTF-8 as it comes.
void Print(std::FILE* stream, std::string_view utf8) { std::fwrite(utf8.data(), 1, utf8.size(), stream); }

}  // namespace rf::cli
