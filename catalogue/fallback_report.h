#pragma once
// What Apply tells of the characters that the current font lacks: those that the fallback face
// drew, and, with no fallback face, those that were left out for it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/gdi.h"

namespace rf {

struct FallbackReport {
  std::u16string drawn;    // applied, drawn by the fallback face
  std::u16string lacking;  // not applied: neither the font nor any face had them
};

// `pictured` in the order drawn and the face of each; `notApplied`, in the same order, those that
// got no picture. Only with no fallback face (`noFallback`) is a character listed as lacking.
FallbackReport ReportFallback(std::u16string_view pictured, const std::vector<gdi::UnitFace>& faces,
                              std::u16string_view notApplied, bool noFallback);

// The paragraphs that follow Apply's result message, each after an empty line: how many
// characters the fallback face `faceName` drew and which, how many the font lacked and which (a
// long list cut short); empty when there are none.
std::u16string FallbackMessage(const FallbackReport& report, std::u16string_view faceName);

}  // namespace rf
