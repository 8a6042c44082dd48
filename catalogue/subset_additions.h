#pragma once
// The characters of a text that a subset lacks: those the preview marks, and those "추가" and
// --add put after the subset's own.
#include <functional>
#include <string>
#include <string_view>

namespace rf {

// The characters of `text` that the subset would take (`takes`) but does not hold (`holds`),
// each once, in the order of `text`. A character of two units (outside the Basic Multilingual
// Plane) comes whole when the subset lacks either unit.
std::u16string CharactersLacking(std::u16string_view text, const std::function<bool(char16_t)>& takes,
                                 const std::function<bool(char16_t)>& holds);

}  // namespace rf
