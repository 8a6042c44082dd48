#pragma once
// Generated pictures: every entry of the emoticon folder whose name begins with "_QV!".
#include <filesystem>

namespace rf {

// Deletes them by their full paths; what cannot be deleted (a folder, a locked file) stays.
void DeleteGeneratedFiles(const std::filesystem::path& emoticonFolder);

}  // namespace rf
