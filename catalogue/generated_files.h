#pragma once
// Generated pictures: every entry of the emoticon folder whose name begins with "_QV!".
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/folder_files.h"

namespace rf {

// Apply's pictures are bitmap files.
inline constexpr std::string_view kGeneratedPictureExtension = ".bmp";

// Whether a folder entry of this name and type is a generated picture: its name begins with
// "_QV!" without regard to case, and it is not a folder.
bool IsGeneratedEntry(const std::filesystem::path& name, std::filesystem::file_type type);

// Removes the entries of the open folder named in `names` (a link itself, never what it points
// to); what cannot be removed (a locked file) stays, and only its name stays in `names`. Why the
// first that stayed did; an entry already gone is no failure.
std::error_code RemoveEntries(const Folder& folder, std::vector<std::filesystem::path>& names, const FileCalls& calls);

}  // namespace rf
