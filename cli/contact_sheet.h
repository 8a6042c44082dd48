#pragma once
// A contact sheet: every generated picture of an account on one PNG grid, in catalogue order.
#include <filesystem>

#include "platform/result.h"

namespace rf::cli {

// Writes the sheet of the generated items of the catalogue in `emoticonFolder`; the cause (see
// WritePng, or PictureProblem::kNoGeneratedPictures) when there is nothing to show or the PNG
// cannot be written.
Result WriteContactSheet(const std::filesystem::path& emoticonFolder, const std::filesystem::path& png);

// Whether a sheet can be written at `png`, found out by opening it for writing without changing
// it; a file made for that is deleted again. The cause when it cannot.
Result CanWriteContactSheet(const std::filesystem::path& png);

}  // namespace rf::cli
