#pragma once
// The account and the embedded-font module, found the same way by the window and the command line.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "session/app_state.h"
#include "platform/module.h"

namespace rf {

// The longest messenger id that is looked up; longer ids are cut.
inline constexpr std::size_t kMaxUserIdLength = 62;

struct AccountLookup {
  std::u16string userId;                              // the id as looked up
  std::optional<std::filesystem::path> emoticonFolder;  // the account's, when found
  std::u16string_view problem;                        // what to tell the user when not found
};

// The emoticon folder of the account of an id as the user typed it.
AccountLookup LookUpAccount(std::u16string_view typedId, AppState& state);

// The embedded-font module: "_t2embed.dll", else "t2embed.dll", each in the program's folder first.
std::optional<LoadedModule> LoadEmbeddedFontModule(const std::filesystem::path& programFolder);

}  // namespace rf
