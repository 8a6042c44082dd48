/*
 * Converts between UTF-16 text and QString by explicit length, so embedded null characters
 * survive; both directions copy the text.
 */
#pragma once
#include <QString>

#include <string>
#include <string_view>

namespace rf {

inline QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string ToU16(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

}  // namespace rf
