#pragma once
// The built-in subset: 2,908 code units, 2,906 distinct characters.
#include <string_view>

namespace rf {

extern const std::u16string_view DefaultSubset;

}  // namespace rf
