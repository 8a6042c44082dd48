#pragma once
// UTF-8 <-> UTF-16 conversion and case folding for the program's UTF-16 text.
#include <filesystem>
#include <string>
#include <string_view>

namespace rf {

// Malformed input never throws: an invalid byte or a lone surrogate becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// Host paths are UTF-8 byte strings on Linux and UTF-16 on Windows; these never throw on names
// that are not valid in the other form.
std::u16string PathToUtf16(const std::filesystem::path& path);
std::filesystem::path Utf16ToPath(std::u16string_view text);

// UTF-16 in little-endian byte order, as the system's files and registry values hold it.
constexpr char16_t Utf16LeUnit(unsigned char low, unsigned char high) { return static_cast<char16_t>(low | (high << 8)); }
void AppendUtf16Le(std::string& bytes, std::u16string_view text);
// Every pair of bytes as one unit; a last odd byte is dropped.
std::u16string Utf16FromLeBytes(std::string_view bytes);

// Line breaks as the system's text controls and files write them (CR LF) and as the dialog layer's
// texts hold them (LF); a CR alone stays as it is.
std::u16string LfToCrLf(std::u16string_view text);
std::u16string CrLfToLf(std::u16string_view text);

// The value of a hexadecimal digit (either case), or -1.
int HexDigitValue(char16_t c);

// Only A-Z and a-z are folded, the way the account search compares ids.
bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);
char16_t AsciiLower(char16_t c);

// Case-insensitive over the whole of Unicode (simple folding), as Wine compares file and key names.
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b);
std::u16string FoldCase(std::u16string_view text);
// One unit folded; surrogates stay as they are.
char16_t FoldCaseUnit(char16_t c);

}  // namespace rf
