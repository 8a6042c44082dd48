#pragma once
// The backups of the catalogue: the catalogues that the last three rewrites replaced, beside it
// as "emoticons_u.sm.bak" (the newest), ".bak.2" and ".bak.3". A short record of the backups
// this program made tells them from a user's own files of those names, which are never
// replaced, moved or removed.
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/file_names.h"
#include "platform/folder_files.h"

namespace rf {

inline constexpr int kCatalogueBackupGenerations = 3;

// The backup of generation `generation` (1, the newest, to kCatalogueBackupGenerations), found
// without regard to case like the catalogue.
std::filesystem::path CatalogueBackupPath(const std::filesystem::path& emoticonFolder, int generation = 1);
std::filesystem::path CatalogueBackupPath(const FolderNames& names, int generation = 1);
// The record of the backups that this program made ("emoticons_u.sm.bak.list").
inline constexpr std::u16string_view kCatalogueBackupRecordName = u"emoticons_u.sm.bak.list";
std::filesystem::path CatalogueBackupRecordPath(const std::filesystem::path& emoticonFolder);

// A backup that could not be made: which file, and why.
struct BackupFailure {
  std::filesystem::path file;
  std::error_code error;
};

// Keeps the present catalogue of the folder as its newest backup, ahead of a rewrite: the older
// backups move one generation back and the oldest goes. In two steps, so that one sync of the
// folder puts everything it writes on the disk together with the rest of the rewrite: made, it
// writes the new backup's copy and the record beside their places (Durability::kBatched), and
// nothing in place changes; Complete, once the caller has synced the folder, puts them in place.
// `prepared`, when given, is the copy of the catalogue made ahead (PreparedCopy of
// CatalogueBackupPath from CataloguePath, batched): it serves as long as the catalogue has not
// changed since, else a copy is made now. Nothing is added when there is no catalogue, or when the
// newest backup already holds the same bytes. A file of a backup's name that this program did
// not make stays as it is; when it stands at the newest backup's name, no backup is made
// (FileProblem::kNotOurs). `names`, the folder's names as the operation knows them, are kept up to
// date.
class CatalogueBackupTurn {
 public:
  CatalogueBackupTurn(FolderNames& names, const FileCalls& calls, PreparedCopy* prepared = nullptr);
  ~CatalogueBackupTurn();
  CatalogueBackupTurn(const CatalogueBackupTurn&) = delete;
  CatalogueBackupTurn& operator=(const CatalogueBackupTurn&) = delete;

  // Which file could not be made or put in place, and why; nothing when the backup is kept.
  std::optional<BackupFailure> Complete();

 private:
  struct Generation;

  FolderNames& names_;
  const FileCalls& calls_;
  std::filesystem::path newest_;
  std::filesystem::path recordPath_;
  std::optional<PreparedCopy> fresh_;
  PreparedCopy* copy_ = nullptr;  // the prepared one or fresh_
  std::vector<Generation> generations_;
  std::optional<PreparedReplacement> record_;
  std::optional<BackupFailure> failure_;  // found while it was made
};

}  // namespace rf
