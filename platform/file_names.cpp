#include "platform/file_names.h"

#include <string>
#include <system_error>

#include "platform/entry_status.h"
#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

namespace {

// Whether `candidate`, a spelling of `name` without regard to case, stands for it before
// `current` (another, or none yet): the name as it is spelled wins, then the first in the order
// of names.
bool Prefer(std::u16string_view candidate, const std::optional<std::u16string>& current, std::u16string_view name) {
  if (!current) return true;
  if (*current == name) return false;
  return candidate == name || candidate < *current;
}

// FNV-1a over the units folded, so that spellings that differ only in case meet.
std::uint64_t FoldedKey(std::u16string_view name) {
  std::uint64_t key = 0xCBF29CE484222325ull;
  for (const char16_t unit : name) key = (key ^ FoldCaseUnit(unit)) * 0x100000001B3ull;
  return key;
}

}  // namespace

std::optional<fs::path> FindEntryIgnoringCase(const fs::path& dir, std::u16string_view name) {
  std::error_code ec;
  const fs::path exact = dir / Utf16ToPath(name);
#if defined(_WIN32)
  // The system finds names without regard to case itself; the listing tells how one is spelled.
  if (!fs::exists(EntryStatus(exact, ec))) return std::nullopt;
#else
  if (fs::exists(EntryStatus(exact, ec))) return exact;
#endif
  std::optional<std::u16string> found;
  fs::path foundName;
  for (FolderEntryName& item : ListFolderNames(dir, ec)) {
    std::u16string entry = PathToUtf16(item.name);
    if (!EqualsIgnoringCase(entry, name) || !Prefer(entry, found, name)) continue;
    found = std::move(entry);
    foundName = std::move(item.name);
  }
  if (!found) return std::nullopt;
  return dir / foundName;
}

fs::path EntryPathIgnoringCase(const fs::path& dir, std::u16string_view name) {
  if (auto found = FindEntryIgnoringCase(dir, name)) return std::move(*found);
  return dir / Utf16ToPath(name);
}

std::vector<fs::path> EntryPathsIgnoringCase(const fs::path& dir, const std::vector<std::u16string>& names) {
  std::vector<fs::path> paths;
  std::vector<std::optional<std::u16string>> found(names.size());  // the spelling found for each
  std::vector<bool> settled(names.size(), false);
  bool look = false;
  std::error_code ec;
  for (std::size_t i = 0; i < names.size(); ++i) {
    paths.push_back(dir / Utf16ToPath(names[i]));
#if defined(_WIN32)
    // The system finds names without regard to case: only one that is there has a spelling to learn.
    settled[i] = !fs::exists(EntryStatus(paths[i], ec));
#else
    settled[i] = fs::exists(EntryStatus(paths[i], ec));
#endif
    look = look || !settled[i];
  }
  if (!look) return paths;
  for (const FolderEntryName& item : ListFolderNames(dir, ec)) {
    const std::u16string entry = PathToUtf16(item.name);
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (settled[i] || !EqualsIgnoringCase(entry, names[i]) || !Prefer(entry, found[i], names[i])) continue;
      found[i] = entry;
      paths[i] = dir / item.name;
    }
  }
  return paths;
}

FolderNames::FolderNames(fs::path dir, const std::vector<fs::path>& names) : dir_(std::move(dir)) {
  names_.reserve(names.size());
  index_.reserve(names.size());
  for (const fs::path& name : names) Add(name.filename());
}

FolderNames FolderNames::Listed(const fs::path& dir) {
  std::error_code ec;
  std::vector<fs::path> names;
  for (FolderEntryName& item : ListFolderNames(dir, ec)) names.push_back(std::move(item.name));
  return FolderNames(dir, names);
}

void FolderNames::Add(fs::path name) {
  index_.emplace(FoldedKey(PathToUtf16(name)), names_.size());
  names_.push_back(std::move(name));
}

std::optional<fs::path> FolderNames::Find(std::u16string_view name) const {
  std::optional<std::u16string> found;
  const fs::path* foundName = nullptr;
  const auto [first, last] = index_.equal_range(FoldedKey(name));
  for (auto at = first; at != last; ++at) {
    std::u16string entry = PathToUtf16(names_[at->second]);
    if (!EqualsIgnoringCase(entry, name) || !Prefer(entry, found, name)) continue;
    found = std::move(entry);
    foundName = &names_[at->second];
  }
  if (foundName == nullptr) return std::nullopt;
  return dir_ / *foundName;
}

fs::path FolderNames::PathOf(std::u16string_view name) const {
  if (auto found = Find(name)) return std::move(*found);
  return dir_ / Utf16ToPath(name);
}

void FolderNames::Made(const fs::path& path) {
  fs::path name = path.filename();
  const auto [first, last] = index_.equal_range(FoldedKey(PathToUtf16(name)));
  for (auto at = first; at != last; ++at) {
    if (names_[at->second] == name) return;  // there already
  }
  Add(std::move(name));
}

void FolderNames::Gone(const fs::path& path) {
  const fs::path name = path.filename();
  const auto [first, last] = index_.equal_range(FoldedKey(PathToUtf16(name)));
  for (auto at = first; at != last; ++at) {
    if (names_[at->second] != name) continue;
    names_[at->second].clear();
    index_.erase(at);
    return;
  }
}

}  // namespace rf
