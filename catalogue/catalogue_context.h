#pragma once
// What the catalogue operations need of the program around them.
#include <chrono>
#include <filesystem>

#include "platform/folder_files.h"
#include "platform/message_box.h"

namespace rf {

// How long an operation waits for another one on the same folder to finish.
inline constexpr std::chrono::milliseconds kFolderLockTimeout{5000};

struct CatalogueContext {
  const std::filesystem::path& emoticonFolder;  // the chosen account's, changes with it
  MessageBoxService& messages;
  const FileCalls& fileCalls = FileCalls::System();
  std::chrono::milliseconds lockTimeout = kFolderLockTimeout;
};

}  // namespace rf
