#pragma once
// File names as the messenger's system sees them: without regard to case.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

// The entry of `dir` named `name` without regard to case: an exact match wins, then the first
// in the order of names (where a system that tells case apart holds several), as it is spelled
// on disk.
std::optional<std::filesystem::path> FindEntryIgnoringCase(const std::filesystem::path& dir, std::u16string_view name);

// The path under which `dir` holds `name` without regard to case, or `dir / name` when it holds
// no such entry: a fixed name joined to a folder the way Windows would find it.
std::filesystem::path EntryPathIgnoringCase(const std::filesystem::path& dir, std::u16string_view name);

// The same for several names, with one look through the folder for all that are not there as
// they are spelled.
std::vector<std::filesystem::path> EntryPathsIgnoringCase(const std::filesystem::path& dir,
                                                          const std::vector<std::u16string>& names);

}  // namespace rf
