#pragma once
// The ANSI code page of the Korean system, code page 949, both ways.
#include <optional>
#include <string>
#include <string_view>

namespace rf {

// A byte sequence that code page 949 does not define becomes U+FFFD, one per bad byte.
std::u16string AnsiToUtf16(std::string_view bytes);

// The same conversion for a text that must be whole: nothing as soon as one byte sequence (a
// lead byte cut off at the end too) is not one that the code page defines, so that no U+FFFD
// stands in for what the file held.
std::optional<std::u16string> AnsiToUtf16Strict(std::string_view bytes);

// A character that code page 949 cannot hold becomes "?", as the system's default character.
// `usedDefaultChar`, when given, tells whether that happened.
std::string Utf16ToAnsi(std::u16string_view text, bool* usedDefaultChar = nullptr);

}  // namespace rf
