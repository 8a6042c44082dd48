#pragma once
// The folders of the user who runs the program, and whether a folder is the user's to write in:
// where the file dialogs open when the program's own folder is a system one.
#include <filesystem>

#include "platform/environment.h"

namespace rf {

struct UserFolders {
  std::filesystem::path home;   // the user's home folder; empty when it cannot be told
  std::filesystem::path fonts;  // the user's own fonts folder; empty when there is none
};

UserFolders CurrentUserFolders(const Environment& env);

// Whether the user running the program may make files in `folder`; false for what is no folder.
bool UserMayWriteIn(const std::filesystem::path& folder);

}  // namespace rf
