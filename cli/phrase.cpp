/*
 * Builds messages in both languages from one pattern. Fill splits its values into English and
 * Korean lists, and Filled then makes each language's text in a single pass.
 */
#include "cli/phrase.h"

#include <vector>

namespace rf::cli {

namespace {

std::string Filled(std::string_view pattern, const std::vector<const std::string*>& values) {
  std::string text;
  for (std::size_t at = 0; at < pattern.size();) {
    const std::size_t open = pattern.find('{', at);
    // Only a single digit below the number of values makes a placeholder: with two values, {2} and
    // {10} stay as written. The length test must come before the reads at open + 1 and open + 2.
    if (open == std::string_view::npos || open + 2 >= pattern.size() || pattern[open + 2] != '}' || pattern[open + 1] < '0' ||
        pattern[open + 1] > '9' || static_cast<std::size_t>(pattern[open + 1] - '0') >= values.size()) {
      const std::size_t end = open == std::string_view::npos ? pattern.size() : open + 1;
      text.append(pattern, at, end - at);
      at = end;
      continue;
    }
    text.append(pattern, at, open - at);
    text += *values[static_cast<std::size_t>(pattern[open + 1] - '0')];
    // Goes on in the pattern, past the inserted value, so braces inside a value are not expanded.
    at = open + 3;
  }
  return text;
}

}  // namespace

Said Fill(const Phrase& pattern, std::initializer_list<Said> values) {
  std::vector<const std::string*> english;
  std::vector<const std::string*> korean;
  for (const Said& value : values) {
    english.push_back(&value.english);
    korean.push_back(&value.korean);
  }
  return Said(Filled(pattern.english, english), Filled(pattern.korean, korean));
}

Said operator+(const Said& a, const Said& b) { return Said(a.english + b.english, a.korean + b.korean); }

}  // namespace rf::cli
