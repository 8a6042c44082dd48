#pragma once
// The account and the embedded-font module, found the same way by the window and the command line.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "session/app_state.h"
#include "platform/module.h"
#include "platform/result.h"

namespace rf {

// The longest messenger id that is looked up; longer ids are cut.
inline constexpr std::size_t kMaxUserIdLength = 62;

// Why no account was found for an id.
enum class AccountProblem {
  kNoId = 1,  // nothing was typed
  kNotFound,  // no account folder of the messenger has that id
};

const std::error_category& AccountProblemCategory();

inline std::error_code make_error_code(AccountProblem problem) { return {static_cast<int>(problem), AccountProblemCategory()}; }

struct AccountLookup {
  std::u16string userId;                           // the id as looked up
  ResultOr<std::filesystem::path> emoticonFolder;  // the account's, or why there is none
};

// The emoticon folder of the account of an id as the user typed it.
AccountLookup LookUpAccount(std::u16string_view typedId, AppState& state);

// What the user is told when no account was found.
std::u16string_view AccountLookupMessage(std::error_code cause);

// The embedded-font module: "_t2embed.dll", else "t2embed.dll", each in the program's folder first.
std::optional<LoadedModule> LoadEmbeddedFontModule(const std::filesystem::path& programFolder);

}  // namespace rf

template <>
struct std::is_error_code_enum<rf::AccountProblem> : std::true_type {};
