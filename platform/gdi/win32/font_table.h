#pragma once
// What the private font table of added files tells the rest of the Windows drawing layer.
#include <string_view>

namespace rf::gdi {

// Whether a face of an added font file answers to `name`.
bool AnAddedFileAnswersTo(std::u16string_view name);

}  // namespace rf::gdi
