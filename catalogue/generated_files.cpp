#include "catalogue/generated_files.h"

#include <system_error>

#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

std::vector<fs::path> ListGeneratedFiles(const fs::path& emoticonFolder) {
  // The names are matched as the system's "_QV!*" pattern matches them: without regard to case.
  constexpr std::u16string_view kPrefix = u"_QV!";
  std::vector<fs::path> generated;
  std::error_code ec;
  for (fs::directory_iterator it(emoticonFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::u16string name = PathToUtf16(it->path().filename());
    if (name.size() < kPrefix.size() || !EqualsIgnoringAsciiCase(std::u16string_view(name).substr(0, kPrefix.size()), kPrefix)) {
      continue;
    }
    std::error_code typeError;
    if (it->symlink_status(typeError).type() == fs::file_type::directory) continue;
    generated.push_back(it->path());
  }
  return generated;
}

void RemoveEntries(const std::vector<fs::path>& entries, const FileCalls& calls) {
  for (const auto& entry : entries) RemoveEntry(entry, calls);
}

void DeleteGeneratedFiles(const fs::path& emoticonFolder, const FileCalls& calls) {
  RemoveEntries(ListGeneratedFiles(emoticonFolder), calls);
}

}  // namespace rf
