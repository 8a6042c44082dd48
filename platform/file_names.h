#pragma once
// File names as the messenger's system sees them: without regard to case.
#include <filesystem>
#include <optional>
#include <string_view>

namespace rf {

// The entry of `dir` named `name` without regard to case; an exact match wins.
std::optional<std::filesystem::path> FindEntryIgnoringCase(const std::filesystem::path& dir, std::u16string_view name);

}  // namespace rf
