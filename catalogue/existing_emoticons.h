#pragma once
// When an account is chosen: offers to back up and take out the account's other
// one-character emoticons, which would compete with the generated ones.
#include <filesystem>

#include "catalogue/file_replace.h"
#include "platform/message_box.h"

namespace rf {

// False only when the user said Yes and the catalogue could not be rewritten.
bool CheckExistingEmoticons(const std::filesystem::path& emoticonFolder, MessageBoxService& messages,
                            const FileReplaceCalls& calls = FileReplaceCalls::System());

}  // namespace rf
