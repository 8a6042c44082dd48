#pragma once
// Derives the built-in default subset from code page 949: printable ASCII, chosen symbol rows
// of KS X 1001, its 2,350 Hangul syllables, 16 syllables outside it and two extra question
// marks, in the order the subset editor shows them.
#include <string>

namespace rf::tools {

std::u16string GenerateDefaultSubset();

}  // namespace rf::tools
