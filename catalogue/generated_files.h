#pragma once
// Generated pictures: every entry of the emoticon folder whose name begins with "_QV!".
#include <filesystem>
#include <set>

namespace rf {

// Deletes them by their full paths; what cannot be deleted (a folder, a locked file) stays.
void DeleteGeneratedFiles(const std::filesystem::path& emoticonFolder);
// The same, sparing the files named in `keep` (names within the folder).
void DeleteGeneratedFiles(const std::filesystem::path& emoticonFolder, const std::set<std::filesystem::path>& keep);

}  // namespace rf
