#pragma once
// The program's UTF-16 text as the system's wide strings and back: on Windows wchar_t is a
// UTF-16 unit, so only the type changes.
#include <string>
#include <string_view>

namespace rf::win32 {

inline std::wstring ToWide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

inline std::u16string FromWide(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

// Up to the first zero unit; empty for null.
inline std::u16string FromWide(const wchar_t* text) {
  return text != nullptr ? FromWide(std::wstring_view(text)) : std::u16string();
}

}  // namespace rf::win32
