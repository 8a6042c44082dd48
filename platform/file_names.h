#pragma once
// File names as the messenger's system sees them: without regard to case.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rf {

// The entry of `dir` named `name` without regard to case: an exact match wins, then the first
// in the order of names (where a system that tells case apart holds several), as it is spelled
// on disk.
std::optional<std::filesystem::path> FindEntryIgnoringCase(const std::filesystem::path& dir, std::u16string_view name);

// The path under which `dir` holds `name` without regard to case, or `dir / name` when it holds
// no such entry: a fixed name joined to a folder the way Windows would find it.
std::filesystem::path EntryPathIgnoringCase(const std::filesystem::path& dir, std::u16string_view name);

// The same for several names, with one look through the folder for all that are not there as
// they are spelled.
std::vector<std::filesystem::path> EntryPathsIgnoringCase(const std::filesystem::path& dir,
                                                          const std::vector<std::u16string>& names);

// The names of a folder's entries as one listing of it found them, looked up as the functions
// above look on the disk. For an operation that holds the folder and tells it what it makes and
// removes there: it need not look through the folder again, however many entries it has.
class FolderNames {
 public:
  // `names` are the entries' names (or paths, whose last part is taken).
  FolderNames(std::filesystem::path dir, const std::vector<std::filesystem::path>& names);
  // The folder's names as it holds them now.
  static FolderNames Listed(const std::filesystem::path& dir);

  const std::filesystem::path& dir() const { return dir_; }
  // As FindEntryIgnoringCase and EntryPathIgnoringCase.
  std::optional<std::filesystem::path> Find(std::u16string_view name) const;
  std::filesystem::path PathOf(std::u16string_view name) const;

  // An entry made at `path` (in the folder), or one that is gone from it.
  void Made(const std::filesystem::path& path);
  void Gone(const std::filesystem::path& path);

 private:
  void Add(std::filesystem::path name);

  std::filesystem::path dir_;
  std::vector<std::filesystem::path> names_;                   // as the system spells them; empty once gone
  std::unordered_multimap<std::uint64_t, std::size_t> index_;  // by the name without regard to case
};

}  // namespace rf
