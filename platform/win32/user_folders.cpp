// The user's folders on Windows: the profile folder, and the folder of the fonts installed for
// this user alone.
#include "platform/win32/windows_headers.h"

#include "platform/user_folders.h"
#include "platform/entry_status.h"
#include "platform/text.h"
#include "platform/win32/system_path.h"

#include <system_error>

namespace rf {

namespace fs = std::filesystem;

namespace {

fs::path FolderOf(const Environment& env, std::string_view variable) {
  const auto value = env.Get(variable);
  if (!value || value->empty()) return {};
  const fs::path folder = Utf16ToPath(Utf8ToUtf16(*value));
  return IsFolder(folder) ? folder : fs::path();
}

}  // namespace

UserFolders CurrentUserFolders(const Environment& env) {
  UserFolders folders;
  folders.home = FolderOf(env, "USERPROFILE");
  const fs::path localAppData = FolderOf(env, "LOCALAPPDATA");
  if (!localAppData.empty() && IsFolder(localAppData / "Microsoft" / "Windows" / "Fonts")) {
    folders.fonts = localAppData / "Microsoft" / "Windows" / "Fonts";
  }
  return folders;
}

bool UserMayWriteIn(const fs::path& folder) {
  if (!IsFolder(folder)) return false;
  // Asking for the right to add a file asks the folder's access list, as making one would.
  const HANDLE handle = ::CreateFileW(win32::SystemPath(folder).c_str(), FILE_ADD_FILE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(handle);
  return true;
}

}  // namespace rf
