#pragma once
#include <filesystem>

#include "cli/cli_options.h"
#include "cli/commands.h"

namespace rf::cli {

// Writes the main window's preview of a text as a PNG file.
int RunPreview(const CliOptions& options, const std::filesystem::path& programFolder, Streams streams);

}  // namespace rf::cli
