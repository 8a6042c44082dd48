#include "platform/file_names.h"

#include <string>
#include <system_error>

#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

std::optional<fs::path> FindEntryIgnoringCase(const fs::path& dir, std::u16string_view name) {
  std::error_code ec;
  const fs::path exact = dir / Utf16ToPath(name);
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  std::optional<fs::path> found;
  std::u16string foundName;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::u16string entry = PathToUtf16(it->path().filename());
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
