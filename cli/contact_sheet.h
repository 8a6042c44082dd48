#pragma once
// A contact sheet: every generated picture of an account on one PNG grid, in catalogue order.
#include <filesystem>
#include <string>

namespace rf::cli {

// Writes the sheet of the generated items of the catalogue in `emoticonFolder`. False, saying
// why in `error`, when there is nothing to show or the PNG cannot be written.
bool WriteContactSheet(const std::filesystem::path& emoticonFolder, const std::filesystem::path& png, std::string& error);

// Whether a sheet can be written at `png`, found out by opening it for writing without changing
// it; a file made for that is deleted again. False, saying why in `error`, when it cannot.
bool CanWriteContactSheet(const std::filesystem::path& png, std::string& error);

}  // namespace rf::cli
