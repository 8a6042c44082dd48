#include "platform/file_names.h"

#include <string>
#include <system_error>

#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

std::optional<fs::path> FindEntryIgnoringCase(const fs::path& dir, std::u16string_view name) {
  std::error_code ec;
  const fs::path exact = dir / Utf16ToPath(name);
#if defined(_WIN32)
  // The system finds names without regard to case itself; the listing tells how one is spelled.
  if (!fs::exists(fs::symlink_status(exact, ec))) return std::nullopt;
#else
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
#endif
  std::optional<fs::path> found;
  std::u16string foundName;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::u16string entry = PathToUtf16(it->path().filename());
    if (entry == name) return it->path();
    if (!EqualsIgnoringCase(entry, name) || (found && entry >= foundName)) continue;
    found = it->path();
    foundName = std::move(entry);
  }
  return found;
}

fs::path EntryPathIgnoringCase(const fs::path& dir, std::u16string_view name) {
  if (auto found = FindEntryIgnoringCase(dir, name)) return std::move(*found);
  return dir / Utf16ToPath(name);
}

}  // namespace rf
