#pragma once
// The command line's texts in both of its languages, side by side: a Phrase is one of the
// tables' texts, a Said one made from them; each is shown in the user's language alone.
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/ui_language.h"

namespace rf::cli {

struct Phrase {
  std::string_view english;
  std::string_view korean;

  constexpr std::string_view In(UiLanguage language) const { return language == UiLanguage::kKorean ? korean : english; }
  constexpr bool empty() const { return english.empty(); }
  constexpr bool operator==(const Phrase&) const = default;
};

struct Said {
  Said() = default;
  // A text that is the same in both languages: a name, a path, a number.
  Said(std::string both) : english(both), korean(std::move(both)) {}  // NOLINT: wherever a value is filled in
  Said(const char* both) : Said(std::string(both)) {}                 // NOLINT: the same
  Said(std::string english, std::string korean) : english(std::move(english)), korean(std::move(korean)) {}
  Said(const Phrase& phrase) : english(phrase.english), korean(phrase.korean) {}  // NOLINT: a table's text as it is

  const std::string& In(UiLanguage language) const { return language == UiLanguage::kKorean ? korean : english; }
  bool operator==(const Said&) const = default;

  std::string english;
  std::string korean;
};

// `pattern` in each language with {0}, {1}, ... replaced by the values in that language; a
// placeholder without a value is left as it is.
Said Fill(const Phrase& pattern, std::initializer_list<Said> values);

// Both languages' texts one after the other.
Said operator+(const Said& a, const Said& b);

}  // namespace rf::cli
