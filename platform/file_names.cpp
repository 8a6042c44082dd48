#include "platform/file_names.h"

#include <system_error>

#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

std::optional<fs::path> FindEntryIgnoringCase(const fs::path& dir, std::u16string_view name) {
  std::error_code ec;
  const fs::path exact = dir / Utf16ToPath(name);
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (EqualsIgnoringCase(PathToUtf16(it->path().filename()), name)) return it->path();
  }
  return std::nullopt;
}

}  // namespace rf
