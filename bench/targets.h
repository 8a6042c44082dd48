#pragma once
// The programs the benchmark measures, and their floors.
#include <filesystem>

#include "bench/comparison.h"

namespace bench {

// The Linux program `cli` and apply_floor of the Linux build in `programs`; the program not synced
// has libno_sync.so of that build loaded into it (bench/no_sync.c).
Target LinuxTarget(const std::filesystem::path& cli, const std::filesystem::path& programs);

// runeface-cli.exe and apply_floor.exe of the Windows build in `windowsBuild`, under Wine in the
// Wine prefix `prefix`, each account named by its folder on Wine's drive Z:. Its syncs cannot be
// left out: a Windows program flushes each file.
Target WindowsTarget(const std::filesystem::path& windowsBuild, const std::filesystem::path& prefix);

}  // namespace bench
