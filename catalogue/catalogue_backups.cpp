#include "catalogue/catalogue_backups.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_reader.h"
#include "catalogue/crc32_mpeg2.h"
#include "platform/entry_status.h"
#include "platform/file_names.h"
#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

namespace {

// The record names a few files; anything longer is not a record of ours.
constexpr std::size_t kMaxRecordBytes = 4096;

// What tells a file that this program made from one put at its name since: its size and the
// CRC-32 of its bytes, which both builds of the program see alike on one account (the times they
// see differ: to the nanosecond on Linux, in whole seconds under Wine). A record of an older
// version named files by their size and time of last writing instead; such a line still names
// its file for the build that wrote it.
struct Identity {
  std::uintmax_t size = 0;
  std::uint32_t digest = 0;
  std::int64_t written = 0;  // as an older record gives it
  bool operator==(const Identity&) const = default;
};

constexpr std::string_view kDigestTag = "crc32:";

// The identity of the regular file `file` itself; nothing for a link, a folder or no file.
std::optional<Identity> IdentityOf(const fs::path& file) {
  std::string bytes;
  if (!ReadSmallFile(file, kMaxCatalogueBytes, bytes)) return std::nullopt;
  std::error_code ec;
  const auto written = EntryWriteTime(file, ec);
  return Identity{bytes.size(), Crc32Mpeg2(bytes), ec ? 0 : static_cast<std::int64_t>(written.time_since_epoch().count())};
}

// The record: one line "SIZE crc32:XXXXXXXX" per backup this program made (or, of an older
// version, "SIZE TIME").
class Record {
 public:
  explicit Record(const fs::path& file) {
    std::string bytes;
    if (!ReadSmallFile(file, kMaxRecordBytes, bytes)) return;
    std::string_view rest = bytes;
    while (!rest.empty()) {
      const auto end = rest.find('\n');
      if (end == std::string_view::npos) break;  // a record cut short: its last line does not count
      Add(rest.substr(0, end));
      rest.remove_prefix(end + 1);
    }
  }
  bool Names(const Identity& identity) const {
    return byContent_.contains({identity.size, identity.digest}) || byTime_.contains({identity.size, identity.written});
  }
  // The record of `identities`, each by its content.
  static std::string Text(const std::vector<Identity>& identities) {
    std::string text;
    for (const Identity& identity : identities) {
      char digest[9];
      std::snprintf(digest, sizeof digest, "%08X", static_cast<unsigned>(identity.digest));
      text += std::to_string(identity.size) + ' ' + std::string(kDigestTag) + digest + '\n';
    }
    return text;
  }

 private:
  void Add(std::string_view line) {
    const auto space = line.find(' ');
    if (space == std::string_view::npos) return;
    std::uintmax_t size = 0;
    const auto sized = std::from_chars(line.data(), line.data() + space, size);
    if (sized.ec != std::errc() || sized.ptr != line.data() + space) return;
    std::string_view value = line.substr(space + 1);
    const bool byContent = value.starts_with(kDigestTag);
    if (byContent) value.remove_prefix(kDigestTag.size());
    std::int64_t number = 0;
    const auto parsed = byContent ? std::from_chars(value.data(), value.data() + value.size(), number, 16)
                                  : std::from_chars(value.data(), value.data() + value.size(), number);
    if (parsed.ec != std::errc() || parsed.ptr != value.data() + value.size()) return;
    if (byContent) {
      byContent_.insert({size, static_cast<std::uint32_t>(number)});
    } else {
      byTime_.insert({size, number});
    }
  }

  std::set<std::pair<std::uintmax_t, std::uint32_t>> byContent_;
  std::set<std::pair<std::uintmax_t, std::int64_t>> byTime_;
};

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

std::optional<BackupFailure> KeepCatalogueBackup(const fs::path& emoticonFolder, const FileCalls& calls, PreparedCopy* prepared) {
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
  const Record recorded(recordPath);
  std::array<Generation, kCatalogueBackupGenerations> generations;
  for (int g = 0; g < kCatalogueBackupGenerations; ++g) {
    Generation& here = generations[g];
    here.path = paths[g];
    std::error_code ec;
    here.taken = EntryStatus(here.path, ec).type() != fs::file_type::not_found;
    here.identity = IdentityOf(here.path);
    here.ours = here.identity && recorded.Names(*here.identity);
  }
  Generation& first = generations[0];
  if (first.taken && !first.ours) return BackupFailure{first.path, FileProblem::kNotOurs};
  if (first.ours && SameFileContents(first.path, catalogue)) return std::nullopt;  // kept already

  // The record names the new backup before it is in place, so that a run stopped anywhere from
  // here on leaves every backup of ours known as ours.
  const auto waiting = copy->WaitingCopy();
  const auto added = waiting ? IdentityOf(*waiting) : std::nullopt;
  if (!added) return BackupFailure{newest, std::make_error_code(std::errc::no_such_file_or_directory)};
  std::vector<Identity> kept = {*added};
  for (const Generation& generation : generations) {
    if (generation.ours) kept.push_back(*generation.identity);
  }
  if (const Result written = ReplaceWholeFile(recordPath, Record::Text(kept), calls); !written) {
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
