#pragma once
// Generated pictures: every entry of the emoticon folder whose name begins with "_QV!".
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/folder_files.h"

namespace rf {

// Whether a folder entry of this name and type is a generated picture: its name begins with
// "_QV!" without regard to case, and it is not a folder.
bool IsGeneratedEntry(const std::filesystem::path& name, std::filesystem::file_type type);

// The generated entries of the folder as it is now.
std::vector<std::filesystem::path> ListGeneratedFiles(const std::filesystem::path& emoticonFolder);

// Removes the given entries (a link itself, never what it points to); what cannot be removed
// (a locked file) stays. Why the first that stayed did; an entry already gone is no failure.
std::error_code RemoveEntries(const std::vector<std::filesystem::path>& entries, const FileCalls& calls = FileCalls::System());
// The same with the names of entries of an open folder.
std::error_code RemoveEntries(const Folder& folder, const std::vector<std::filesystem::path>& names, const FileCalls& calls);

// Both: every generated entry of the folder goes.
std::error_code DeleteGeneratedFiles(const std::filesystem::path& emoticonFolder, const FileCalls& calls = FileCalls::System());

}  // namespace rf
