#pragma once
// The setting of the face that draws what the current font lacks, as the program keeps it and a
// style stores it: empty for the drawing layer's own face (the system's, 굴림), "none" for no
// face at all (those characters are not drawn), else a face's name.
#include <optional>
#include <string>
#include <string_view>

#include "platform/gdi/gdi_types.h"

namespace rf {

inline constexpr std::u16string_view kDefaultFallbackFace = u"";
inline constexpr std::u16string_view kNoFallbackFace = u"none";

// The face the drawing layer is given for a setting; nothing for none.
inline std::optional<std::u16string_view> FallbackFaceFor(std::u16string_view setting) {
  if (setting == kNoFallbackFace) return std::nullopt;
  return setting.empty() ? gdi::kSystemFace : setting;
}

// The face's name as a message names it; empty for none.
inline std::u16string FallbackFaceName(std::u16string_view setting) {
  return std::u16string(FallbackFaceFor(setting).value_or(std::u16string_view()));
}

}  // namespace rf
