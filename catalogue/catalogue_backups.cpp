#include "catalogue/catalogue_backups.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "platform/entry_status.h"
#include "platform/file_names.h"
#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

namespace {

// The record names a few files; anything longer is not a record of ours.
constexpr std::size_t kMaxRecordBytes = 4096;

// What tells a file that this program made from one put at its name since: its size and the
// time it was last written, which a rename keeps and any other writer changes.
struct Identity {
  std::uintmax_t size = 0;
  std::int64_t written = 0;
  auto operator<=>(const Identity&) const = default;
};

// The identity of the regular file `file` itself; nothing for a link, a folder or no file.
std::optional<Identity> IdentityOf(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(EntryStatus(file, ec))) return std::nullopt;
  const auto size = EntrySize(file, ec);
  if (ec) return std::nullopt;
  const auto written = EntryWriteTime(file, ec);
  if (ec) return std::nullopt;
  return Identity{size, static_cast<std::int64_t>(written.time_since_epoch().count())};
}

// The record: one line "SIZE TIME" per backup this program made.
std::set<Identity> ReadRecord(const fs::path& record) {
  std::string bytes;
  std::set<Identity> identities;
  if (!ReadSmallFile(record, kMaxRecordBytes, bytes)) return identities;
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    if (end == std::string_view::npos) break;  // a record cut short: its last line does not count
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    Identity identity;
    const auto space = line.find(' ');
    if (space == std::string_view::npos) continue;
    const auto size = std::from_chars(line.data(), line.data() + space, identity.size);
    const auto written = std::from_chars(line.data() + space + 1, line.data() + line.size(), identity.written);
    if (size.ec == std::errc() && size.ptr == line.data() + space && written.ec == std::errc() &&
        written.ptr == line.data() + line.size()) {
      identities.insert(identity);
    }
  }
  return identities;
}

std::string RecordText(const std::set<Identity>& identities) {
  std::string text;
  for (const Identity& identity : identities) {
    text += std::to_string(identity.size) + ' ' + std::to_string(identity.written) + '\n';
  }
  return text;
}

std::u16string BackupName(int generation) {
  std::u16string name = std::u16string(kCatalogueFileName) + u".bak";
  if (generation > 1) name += u"." + Utf8ToUtf16(std::to_string(generation));
  return name;
}

struct Generation {
  fs::path path;
  std::optional<Identity> identity;  // of the file there, when it is a regular file
  bool taken = false;                // an entry of any kind has the name
  bool ours = false;
};

}  // namespace

fs::path CatalogueBackupPath(const fs::path& emoticonFolder, int generation) {
  return EntryPathIgnoringCase(emoticonFolder, BackupName(generation));
}

fs::path CatalogueBackupRecordPath(const fs::path& emoticonFolder) {
  return EntryPathIgnoringCase(emoticonFolder, kCatalogueBackupRecordName);
}

std::optional<BackupFailure> KeepCatalogueBackup(const fs::path& emoticonFolder, const FileCalls& calls,
                                                 PreparedCopy* prepared) {
  const fs::path catalogue = CataloguePath(emoticonFolder);
  // The names of the backups and their record, found in one look through the folder.
  std::vector<std::u16string> names;
  for (int g = 1; g <= kCatalogueBackupGenerations; ++g) names.push_back(BackupName(g));
  names.emplace_back(kCatalogueBackupRecordName);
  const std::vector<fs::path> paths = EntryPathsIgnoringCase(emoticonFolder, names);
  const fs::path& newest = paths[0];
  std::optional<PreparedCopy> fresh;
  PreparedCopy* copy = prepared;
  if (copy == nullptr || !copy->SourceUnchanged()) copy = &fresh.emplace(newest, catalogue, calls);
  if (copy->result().error == std::errc::no_such_file_or_directory) return std::nullopt;  // nothing to keep
  if (!copy->result()) return BackupFailure{newest, copy->result().error};

  const fs::path& recordPath = paths.back();
  const std::set<Identity> recorded = ReadRecord(recordPath);
  std::array<Generation, kCatalogueBackupGenerations> generations;
  for (int g = 0; g < kCatalogueBackupGenerations; ++g) {
    Generation& here = generations[g];
    here.path = paths[g];
    std::error_code ec;
    here.taken = EntryStatus(here.path, ec).type() != fs::file_type::not_found;
    here.identity = IdentityOf(here.path);
    here.ours = here.identity && recorded.contains(*here.identity);
  }
  Generation& first = generations[0];
  if (first.taken && !first.ours) return BackupFailure{first.path, FileProblem::kNotOurs};
  if (first.ours && SameFileContents(first.path, catalogue)) return std::nullopt;  // kept already

  // The record names the new backup before it is in place, so that a run stopped anywhere from
  // here on leaves every backup of ours known as ours.
  const auto waiting = copy->WaitingCopy();
  const auto added = waiting ? IdentityOf(*waiting) : std::nullopt;
  if (!added) return BackupFailure{newest, std::make_error_code(std::errc::no_such_file_or_directory)};
  std::set<Identity> kept = {*added};
  for (const Generation& generation : generations) {
    if (generation.ours) kept.insert(*generation.identity);
  }
  if (const Result written = ReplaceWholeFile(recordPath, RecordText(kept), calls); !written) {
    return BackupFailure{recordPath, written.error};
  }

  // Oldest first, each backup of ours moves one generation back where that name is free, and
  // goes where it is not (the oldest, or one before a user's own file).
  for (int g = kCatalogueBackupGenerations - 1; g >= 0; --g) {
    Generation& here = generations[g];
    if (!here.ours) continue;
    if (g + 1 < kCatalogueBackupGenerations && !generations[g + 1].taken) {
      Generation& next = generations[g + 1];
      if (const Result moved = MoveToFreeName(here.path, next.path, calls); !moved) {
        return BackupFailure{newest, moved.error};
      }
      next.taken = next.ours = true;
    } else if (const Result removed = RemoveEntry(here.path, calls); !removed) {
      return BackupFailure{newest, removed.error};
    }
    here.taken = here.ours = false;
  }
  if (const Result put = copy->PutInPlace(Placement::kFreeName); !put) return BackupFailure{newest, put.error};
  return std::nullopt;
}

}  // namespace rf
