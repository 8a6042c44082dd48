#pragma once
// Finds a messenger account's folder on disk from its id.
#include <filesystem>
#include <optional>
#include <string_view>

#include "session/app_state.h"

namespace rf {

// The emoticon folder in an account's folder, found without regard to case.
inline constexpr std::u16string_view kEmoticonFolderName = u"Emoticons";

// The account folders are the 32-character folders under "SK Communications\NATEON" in the
// local application data folder (Windows 6 and later) or under the messenger's BIN folder
// (earlier versions). The account of `userId` is the first one, in the order the file system
// lists them, that holds a folder named like the id (ASCII letters compared without case).
// Returns that account's "Emoticons" folder, which need not exist yet. Fixed names are found as
// Windows finds them, without regard to case: an "emoticons" folder is the emoticon folder.
std::optional<std::filesystem::path> FindAccountEmoticonFolder(std::u16string_view userId, AppState& state);

// The folder whose 32-character folders are the accounts; nothing when the system has none.
std::optional<std::filesystem::path> AccountsFolder(AppState& state);

}  // namespace rf
