#include "catalogue/generated_files.h"

#include <system_error>
#include <vector>

#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

void DeleteGeneratedFiles(const fs::path& emoticonFolder) { DeleteGeneratedFiles(emoticonFolder, {}); }

void DeleteGeneratedFiles(const fs::path& emoticonFolder, const std::set<fs::path>& keep) {
  // The names are matched as the system's "_QV!*" pattern matches them: without regard to case.
  constexpr std::u16string_view kPrefix = u"_QV!";
  std::vector<fs::path> doomed;
  std::error_code ec;
  for (fs::directory_iterator it(emoticonFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::u16string name = PathToUtf16(it->path().filename());
    if (name.size() < kPrefix.size() || !EqualsIgnoringAsciiCase(std::u16string_view(name).substr(0, kPrefix.size()), kPrefix)) {
      continue;
    }
    std::error_code typeError;
    if (it->is_directory(typeError) || keep.contains(it->path().filename())) continue;
    doomed.push_back(it->path());
  }
  for (const auto& path : doomed) {
    std::error_code removeError;
    fs::remove(path, removeError);
  }
}

}  // namespace rf
