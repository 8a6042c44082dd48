#pragma once
// Generated pictures: every entry of the emoticon folder whose name begins with "_QV!".
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/folder_files.h"

namespace rf {

// "_QV!" and the CRC-32/MPEG-2 of the name seed, the applied count and the time, in hexadecimal.
std::u16string GeneratedFileName(std::string_view nameSeed, int appliedCount, std::int32_t time);
// The checksum that names the picture: the CRC-32/MPEG-2 of the seed and the count and time in decimal.
std::uint32_t GeneratedNameNumber(std::string_view nameSeed, int appliedCount, std::int32_t time);
// "_QV!" and the checksum in hexadecimal, in ASCII, made without a single allocation: it is made
// for every picture.
std::string GeneratedFileNameAscii(std::uint32_t number);

// Apply's pictures are bitmap files.
inline constexpr std::string_view kGeneratedPictureExtension = ".bmp";

// Whether a folder entry of this name and type is a generated picture: its name begins with
// "_QV!" without regard to case, and it is not a folder.
bool IsGeneratedEntry(const std::filesystem::path& name, std::filesystem::file_type type);

// Removes the entries of the open folder named in `names` (a link itself, never what it points
// to), many of them by several threads at once; what cannot be removed (a locked file) stays, and
// only its name stays in `names`. Why the first that stayed did (in the order of `names`); an
// entry already gone is no failure.
std::error_code RemoveEntries(const Folder& folder, std::vector<std::filesystem::path>& names, const FileCalls& calls);

}  // namespace rf
