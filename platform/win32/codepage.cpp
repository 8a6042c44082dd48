// The ANSI code page of the running system (949 on a Korean Windows), through the system's
// own conversions.
#include "platform/win32/windows_headers.h"

#include "platform/codepage.h"

namespace rf {

// The first call only measures and the second converts. The explicit length means zero bytes
// inside `bytes` are converted like others and no terminator is added. In code page 949, "A" and
// one Hangul syllable are 3 bytes and give 2 units. Empty input returns early because the system
// call fails on a length of zero.
std::u16string AnsiToUtf16(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int length = static_cast<int>(bytes.size());
  const int units = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
  if (units <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, wide.data(), units);
  return std::u16string(wide.begin(), wide.end());
}

// MB_ERR_INVALID_CHARS makes the system refuse, rather than replace, a sequence that the code
// page does not define; the same code page as AnsiToUtf16, so that both read a file alike.
std::optional<std::u16string> AnsiToUtf16Strict(std::string_view bytes) {
  if (bytes.empty()) return std::u16string();
  const int length = static_cast<int>(bytes.size());
  const int units = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
  if (units <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), length, wide.data(), units) != units) return std::nullopt;
  return std::u16string(wide.begin(), wide.end());
}

std::string Utf16ToAnsi(std::u16string_view text, bool* usedDefaultChar) {
  // Cleared first, so the early returns below also leave the caller a defined answer.
  if (usedDefaultChar != nullptr) *usedDefaultChar = false;
  if (text.empty()) return {};
  const std::wstring wide(text.begin(), text.end());
  const int length = static_cast<int>(wide.size());
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string ansi(static_cast<std::size_t>(bytes), '\0');
  BOOL usedDefault = FALSE;
  WideCharToMultiByte(CP_ACP, 0, wide.data(), length, ansi.data(), bytes, nullptr, &usedDefault);
  if (usedDefaultChar != nullptr) *usedDefaultChar = usedDefault != FALSE;
  return ansi;
}

}  // namespace rf
