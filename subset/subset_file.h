#pragma once
// Subset text files: UTF-16LE with its mark or text in the ANSI code page.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace rf {

inline constexpr std::size_t kLargeSubsetFile = 8192;
inline constexpr std::u16string_view kSubsetFileFilter = u"모든 파일 (*.*)|*.*|텍스트 파일 (*.txt)|*.txt||";
inline constexpr std::u16string_view kLargeSubsetQuestion = u"파일의 크기가 커서 성능이 저하될수 있습니다. 계속 하시겠습니까?";

// The text of a subset file with trailing blanks and control characters cut off; nothing when
// the file cannot be read, starts with a zero byte or a UTF-8 mark, holds no text, or is larger
// than 8,192 units (bytes for ANSI) and `continueLarge` says no.
std::optional<std::u16string> ReadSubsetFile(const std::filesystem::path& path, const std::function<bool()>& continueLarge);

}  // namespace rf
