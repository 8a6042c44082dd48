#pragma once
#include <filesystem>

namespace rf {

// The folder of the running executable, with a trailing separator; empty when unknown.
std::filesystem::path RunningProgramFolder();

// The folder part of a program path, up to and including its last separator.
std::filesystem::path FolderOfProgram(const std::filesystem::path& program);

}  // namespace rf
