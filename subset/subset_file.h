#pragma once
// Subset text files as people save them: UTF-16 in either byte order, UTF-8, or text in the ANSI
// code page (platform/text_encoding.h).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>

#include "platform/result.h"

namespace rf {

inline constexpr std::size_t kLargeSubsetFile = 8192;
inline constexpr std::u16string_view kSubsetFileFilter = u"모든 파일 (*.*)|*.*|텍스트 파일 (*.txt)|*.txt||";
inline constexpr std::u16string_view kLargeSubsetQuestion = u"파일의 크기가 커서 성능이 저하될수 있습니다. 계속 하시겠습니까?";

// Why a subset file that could be read gave no text.
enum class SubsetFileProblem {
  NotText = 1,  // it begins with a zero byte and is no UTF-16 that can be told, or its text holds a
                // zero character, which would end the subset there
  NoText,       // it is empty or holds nothing but a byte-order mark
  Declined,     // it is large and `continueLarge` said no
};

const std::error_category& SubsetFileProblemCategory();

inline std::error_code make_error_code(SubsetFileProblem problem) {
  return {static_cast<int>(problem), SubsetFileProblemCategory()};
}

// The text of a subset file with trailing blanks and control characters cut off; the cause when
// the file cannot be read (the system's), is no text, holds no text, or is larger than 8,192
// units (bytes in the code page) and `continueLarge` says no (a SubsetFileProblem).
ResultOr<std::u16string> ReadSubsetFile(const std::filesystem::path& path, const std::function<bool()>& continueLarge);

// What the user is told when a subset file is refused for `cause`, naming it; nothing for a file
// that is refused without a word (empty, or large and declined).
std::optional<std::u16string> SubsetFileMessage(const std::filesystem::path& path, std::error_code cause);

}  // namespace rf

template <>
struct std::is_error_code_enum<rf::SubsetFileProblem> : std::true_type {};
