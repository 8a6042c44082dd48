#pragma once
// How many columns of a terminal a text takes: East Asian wide and full-width characters
// (Hangul, Han, kana, full-width forms, most emoji) two, combining marks and the other
// characters of no width none, every other character one. Terminals and wcwidth count so.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rf::cli {

int ColumnsOf(char32_t c);

// The columns of a line of UTF-8 text; an invalid byte counts as the one replacement character
// it is shown as.
std::size_t DisplayWidth(std::string_view utf8);

// A space that does not end a line (U+00A0): the words it joins are wrapped as one, and it is
// written as a plain space.
inline constexpr std::string_view kUnbreakableSpace = "\u00A0";

// The words of `text` in lines of at most `firstWidth` columns, then `width`; a word wider than
// its line stands alone on one.
std::vector<std::string> WrapToColumns(std::string_view text, std::size_t firstWidth, std::size_t width);

}  // namespace rf::cli
