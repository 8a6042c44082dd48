#pragma once
// The style file: a small UTF-8 text of "key = value" lines under a version line, which a person
// can read and change. A value that holds line breaks, other control characters or blanks at
// its ends is written in double quotes with backslash escapes; any other value stands as it is,
// so that a Windows path needs no escaping.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "style/style.h"

namespace rf {

// The version this program writes and the latest it reads.
inline constexpr int kStyleFileVersion = 1;
// Far beyond a style with the largest subset and palette anyone would make.
inline constexpr std::size_t kLargestStyleFile = std::size_t{4} << 20;

inline constexpr std::u16string_view kStyleFileFilter = u"스타일 파일 (*.rfstyle)|*.rfstyle|모든 파일 (*.*)|*.*||";
inline constexpr std::u16string_view kStyleFileExtension = u"rfstyle";

enum class StyleFileProblem {
  kUnreadable,    // the system could not read it (no such file, no permission, ...)
  kTooLarge,      // more than kLargestStyleFile bytes
  kNotStyle,      // no "runeface_style" line
  kLaterVersion,  // written by a later version of the program
  kNotUtf8,       // a line that is no UTF-8
  kNoEquals,      // a line that is neither blank, a comment nor "key = value"
  kTwice,         // a key given twice
  kBadValue,      // a value that its key does not take
};

struct StyleFileError {
  StyleFileProblem problem = StyleFileProblem::kNotStyle;
  int line = 0;           // counted from 1; 0 for the whole file
  std::string key;        // of kTwice and kBadValue
  long long version = 0;  // of kLaterVersion
  std::error_code cause;  // of kUnreadable
};

// A key that this version does not know: skipped, and the user warned.
struct UnknownStyleKey {
  int line;
  std::string key;
};

struct StyleReading {
  std::optional<Style> style;  // nothing when refused, for `error`
  StyleFileError error;
  std::vector<UnknownStyleKey> unknownKeys;
};

// The text of the style file.
std::string StyleFileText(const Style& style);
// The style that `text` holds; a key that is not given keeps the value the program starts with.
StyleReading ParseStyleText(std::string_view text);
// The style that the file `path` holds.
StyleReading ReadStyleFile(const std::filesystem::path& path);

// What the user is told when the style file `path` is refused.
std::u16string StyleFileErrorMessage(const std::filesystem::path& path, const StyleFileError& error);
// The warning that keys of `path` were skipped.
std::u16string UnknownStyleKeysMessage(const std::filesystem::path& path, const std::vector<UnknownStyleKey>& keys);

}  // namespace rf
