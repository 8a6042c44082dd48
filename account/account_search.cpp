/*
 * Turns a messenger id into a folder path by a two-level directory search: the Windows version
 * decides the base folder, its subfolders with 32-character names are the candidates, and the
 * first one holding a folder named like the id wins. An error while listing ends that loop and
 * counts as not found instead of throwing.
 */
#include "account/account_search.h"

#include <system_error>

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
    return EntryPathIgnoringCase(EntryPathIgnoringCase(*localAppData, u"SK Communications"), u"NATEON");
  }
  const fs::path* bin = state.GetMessengerBinFolder();
  if (bin == nullptr) return std::nullopt;
  return *bin;
}

bool IsDirectory(const fs::directory_entry& entry) {
  std::error_code ec;
  return entry.is_directory(ec);
}

// An account folder that cannot be listed gives false, so the caller's search goes on to the next
// one.
bool HoldsIdFolder(const fs::path& accountFolder, std::u16string_view userId) {
  std::error_code ec;
  for (fs::directory_iterator it(accountFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const auto name = PathToUtf16(it->path().filename());
    if (name.size() == userId.size() && IsDirectory(*it) && EqualsIgnoringAsciiCase(name, userId)) return true;
  }
  return false;
}

}  // namespace

std::optional<fs::path> AccountsFolder(AppState& state) { return AccountBaseFolder(state); }

std::optional<fs::path> FindAccountEmoticonFolder(std::u16string_view userId, AppState& state) {
  if (userId.empty()) return std::nullopt;
  const auto base = AccountBaseFolder(state);
  if (!base) return std::nullopt;

  std::error_code ec;
  for (fs::directory_iterator it(*base, ec), end; !ec && it != end; it.increment(ec)) {
    // The length is counted in UTF-16 units and tested first, so names of another length need no
    // directory check.
    if (PathToUtf16(it->path().filename()).size() != kAccountFolderNameLength || !IsDirectory(*it)) continue;
    if (HoldsIdFolder(it->path(), userId)) return EntryPathIgnoringCase(it->path(), u"Emoticons");
  }
  return std::nullopt;
}

}  // namespace rf
