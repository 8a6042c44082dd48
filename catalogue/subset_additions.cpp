/*
 * Goes through a text once, character by character, and collects those with a unit that the subset
 * would take but does not hold; all that is known of the subset comes from the two predicates.
 */
#include "catalogue/subset_additions.h"

#include <set>

namespace rf {

namespace {

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::u16string CharactersLacking(std::u16string_view text, const std::function<bool(char16_t)>& takes,
                                 const std::function<bool(char16_t)>& holds) {
  std::u16string lacking;
  std::set<char16_t> added;  // units already in `lacking`
  const auto lacks = [&](char16_t u) { return takes(u) && !holds(u) && !added.contains(u); };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t length = IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]) ? 2 : 1;
    const std::u16string_view character = text.substr(i, length);
    bool lacked = false;
    for (const char16_t u : character) lacked = lacked || lacks(u);
    if (lacked) {
      lacking += character;
      // Both units of a pair go in, so a later pair with the same high surrogate is judged by its
      // low surrogate alone.
      added.insert(character.begin(), character.end());
    }
    i += length - 1;
  }
  return lacking;
}

}  // namespace rf
