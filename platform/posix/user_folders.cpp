// The user's folders on Linux: $HOME, and the fonts folder that fontconfig reads for the user
// ($XDG_DATA_HOME/fonts, else ~/.local/share/fonts, else the older ~/.fonts).
#include "platform/user_folders.h"
#include "platform/entry_status.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

namespace rf {

namespace fs = std::filesystem;

UserFolders CurrentUserFolders(const Environment& env) {
  UserFolders folders;
  const auto home = env.Get("HOME");
  if (!home || home->empty() || !IsFolder(*home)) return folders;
  folders.home = *home;
  const auto dataHome = env.Get("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is to be ignored.
  const fs::path data = dataHome && fs::path(*dataHome).is_absolute() ? fs::path(*dataHome) : folders.home / ".local" / "share";
  for (const fs::path& fonts : {data / "fonts", folders.home / ".fonts"}) {
    if (IsFolder(fonts)) {
      folders.fonts = fonts;
      break;
    }
  }
  return folders;
}

bool UserMayWriteIn(const fs::path& folder) {
  // The effective user's rights, as a new file would meet them.
  return IsFolder(folder) && ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace rf
