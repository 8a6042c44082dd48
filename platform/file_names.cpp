#include "platform/file_names.h"

#include <string>
#include <system_error>

#include "platform/entry_status.h"
#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

std::optional<fs::path> FindEntryIgnoringCase(const fs::path& dir, std::u16string_view name) {
  std::error_code ec;
  const fs::path exact = dir / Utf16ToPath(name);
#if defined(_WIN32)
  // The system finds names without regard to case itself; the listing tells how one is spelled.
  if (!fs::exists(EntryStatus(exact, ec))) return std::nullopt;
#else
  if (fs::exists(EntryStatus(exact, ec))) return exact;
#endif
  std::optional<fs::path> found;
  std::u16string foundName;
  for (const fs::path& item : ListFolderPaths(dir, ec)) {
    std::u16string entry = PathToUtf16(item.filename());
    if (entry == name) return item;
    if (!EqualsIgnoringCase(entry, name) || (found && entry >= foundName)) continue;
    found = item;
    foundName = std::move(entry);
  }
  return found;
}

fs::path EntryPathIgnoringCase(const fs::path& dir, std::u16string_view name) {
  if (auto found = FindEntryIgnoringCase(dir, name)) return std::move(*found);
  return dir / Utf16ToPath(name);
}

std::vector<fs::path> EntryPathsIgnoringCase(const fs::path& dir, const std::vector<std::u16string>& names) {
  std::vector<fs::path> paths;
  std::vector<std::u16string> found(names.size());  // the spelling found for each, when not exact
  std::vector<bool> exact(names.size(), false);
  bool look = false;
  std::error_code ec;
  for (std::size_t i = 0; i < names.size(); ++i) {
    paths.push_back(dir / Utf16ToPath(names[i]));
#if defined(_WIN32)
    // The system finds names without regard to case: only one that is there has a spelling to learn.
    exact[i] = !fs::exists(EntryStatus(paths[i], ec));
#else
    exact[i] = fs::exists(EntryStatus(paths[i], ec));
#endif
    look = look || !exact[i];
  }
  if (!look) return paths;
  for (const fs::path& item : ListFolderPaths(dir, ec)) {
    const std::u16string entry = PathToUtf16(item.filename());
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (exact[i] || !EqualsIgnoringCase(entry, names[i])) continue;
      // As FindEntryIgnoringCase: the exact spelling, else the first in the order of names.
      if (entry == names[i]) {
        exact[i] = true;
      } else if (!found[i].empty() && entry >= found[i]) {
        continue;
      }
      found[i] = entry;
      paths[i] = item;
    }
  }
  return paths;
}

}  // namespace rf
