#pragma once
// Why a catalogue file that is there is not read as one: the program refuses such a file itself
// (there is no system error number that says it), so that a rewrite never replaces a damaged
// catalogue with one that lacks its items; the user is told the reason (FileErrorCause).
#include <system_error>
#include <type_traits>

namespace rf {

enum class CatalogueDamage {
  kItemsUnreadable = 1,  // it holds item text (in some encoding), but no item can be read from it
  kNotACatalogue,        // it holds neither items nor the catalogue's tags: something else was written over it
  kInvalidCodePage,      // read as the code page (949), it holds bytes that the code page does not define
};

const std::error_category& CatalogueDamageCategory();

inline std::error_code make_error_code(CatalogueDamage damage) { return {static_cast<int>(damage), CatalogueDamageCategory()}; }

}  // namespace rf

template <>
struct std::is_error_code_enum<rf::CatalogueDamage> : std::true_type {};
