/*
 * Finds an account's folder by searching, since the folder names don't tell the id.
 * AccountBaseFolder picks the place by Windows version; FindAccountEmoticonFolder then tries each
 * folder there whose name has the right length, and HoldsIdFolder looks inside it for one named
 * after the id. Nothing is stored, so each call reads the disk again.
 */
#include "session/account_search.h"

#include <system_error>

#include "platform/entry_status.h"
#include "platform/file_names.h"
#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kAccountFolderNameLength = 32;

std::optional<fs::path> AccountBaseFolder(AppState& state) {
  if (state.Prefix().WindowsMajorVersion() >= 6) {
    const auto localAppData = state.Prefix().LocalAppData(state.Env());
    if (!localAppData) return std::nullopt;
    // The inner call settles the spelling of the first folder before the second is sought in it.
    return EntryPathIgnoringCase(EntryPathIgnoringCase(*localAppData, u"SK Communications"), u"NATEON");
  }
  const fs::path* bin = state.GetMessengerBinFolder();
  if (bin == nullptr) return std::nullopt;
  return *bin;
}

bool IsDirectory(const fs::path& entry) {
  std::error_code ec;
  return fs::is_directory(TargetStatus(entry, ec));
}

bool HoldsIdFolder(const fs::path& accountFolder, std::u16string_view userId) {
  std::error_code ec;
  for (const fs::path& item : ListFolderPaths(accountFolder, ec)) {
    const auto name = PathToUtf16(item.filename());
    // Lengths are compared first, which spares most items the disk query.
    if (name.size() == userId.size() && IsDirectory(item) && EqualsIgnoringAsciiCase(name, userId)) return true;
  }
  return false;
}

}  // namespace

std::optional<fs::path> AccountsFolder(AppState& state) { return AccountBaseFolder(state); }

std::optional<fs::path> FindAccountEmoticonFolder(std::u16string_view userId, AppState& state) {
  // An empty id names no folder, so the disk isn't searched.
  if (userId.empty()) return std::nullopt;
  const auto base = AccountBaseFolder(state);
  if (!base) return std::nullopt;

  std::error_code ec;
  for (const fs::path& item : ListFolderPaths(*base, ec)) {
    if (PathToUtf16(item.filename()).size() != kAccountFolderNameLength || !IsDirectory(item)) continue;
    if (HoldsIdFolder(item, userId)) return EntryPathIgnoringCase(item, kEmoticonFolderName);
  }
  return std::nullopt;
}

}  // namespace rf
