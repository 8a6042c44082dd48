#pragma once
// Characters as a message lists them for the user to read.
#include <string>
#include <string_view>

namespace rf {

// Whether `c` has no visible form of its own: controls, spaces, format and joining characters,
// fillers, variation selectors, noncharacters, and a surrogate, which alone is half a character.
bool HasNoVisibleForm(char16_t c);

// `characters` one after another as they are, a surrogate pair as the one character it makes,
// except that each one without a visible form (a lone surrogate among them) shows as its code
// ("U+00AD", "U+E0041"), set apart from its neighbours by a space.
std::u16string ShownCharacters(std::u16string_view characters);

}  // namespace rf
