#pragma once
// How a test shows a text of the command line's: in both languages.
#include <ostream>

#include "cli/phrase.h"

namespace rf::cli {

inline std::ostream& operator<<(std::ostream& out, const Said& said) { return out << said.english << " | " << said.korean; }

}  // namespace rf::cli
