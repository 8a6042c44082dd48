#pragma once
// One operation on an account's emoticon folder (Apply, Remove, the one-character check): it
// holds the folder's lock from its first read to its last write, so that two runs never mix
// their pictures and catalogues, refuses up front what it could not finish (a catalogue that is
// a link or read-only, too few file handles), and clears what an interrupted run left behind.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "catalogue/catalogue_context.h"
#include "platform/file_names.h"
#include "platform/folder_files.h"
#include "platform/folder_lock.h"

namespace rf {

inline constexpr char kFolderLockFileName[] = "emoticons_u.sm.lock";
// The most files an operation holds open at once, with room to spare: the lock, the folder, the
// catalogue and its backup with their copies, a picture, the fonts being drawn.
inline constexpr int kFilesAnOperationOpens = 16;

// An entry of the emoticon folder as an operation found it when it began.
struct ListedEntry {
  std::filesystem::path name;
  std::filesystem::file_type type;  // of the entry itself: a link is a link
};

// What an operation does with the catalogue.
enum class CatalogueUse {
  kRewrite,    // reads it and rewrites it (Apply, Remove)
  kReadFirst,  // reads it, and rewrites it only after asking (the one-character check)
};

// The lock file of `emoticonFolder`, found without regard to case.
std::filesystem::path FolderLockPath(const std::filesystem::path& emoticonFolder);
// The folder into which the one-character check moves pictures ("Backup"), found without regard
// to case.
std::filesystem::path PictureBackupFolder(const std::filesystem::path& emoticonFolder);
inline constexpr std::u16string_view kPictureBackupFolderName = u"Backup";

class FolderOperation {
 public:
  // Takes the lock of the context's emoticon folder, made first when missing (an account that
  // never stored an emoticon may have none yet), and checks that the operation can be done: enough
  // file handles, a catalogue that may be read and (for kRewrite) rewritten. When it cannot, the
  // user is told why and the operation must not go on: nothing has been changed.
  explicit FolderOperation(const CatalogueContext& context, CatalogueUse use = CatalogueUse::kRewrite);

  explicit operator bool() const { return ready_; }

  // The folder's entries once the lock was had, read once for the whole operation, without what
  // an interrupted run left behind.
  const std::vector<ListedEntry>& Entries() const { return entries_; }
  // The names of the generated pictures among them.
  std::vector<std::filesystem::path> GeneratedEntries() const;
  // The folder's names as that listing found them, for the operation to keep up to date.
  FolderNames& Names() { return *names_; }
  // The folder's lock, held for the whole operation.
  const FolderLock& Lock() const { return *lock_; }

 private:
  const CatalogueContext& context_;
  std::filesystem::path lockFile_;
  // Gives the lock back, then tells the user why the operation cannot be done: no lock is held
  // while a message waits.
  void Refuse(std::u16string_view message);

  std::optional<FolderLock> lock_;
  bool ready_ = false;
  std::vector<ListedEntry> entries_;
  std::optional<FolderNames> names_;
};

// Removes the temporary files ("emoticons_u.sm.tmp-*", "emoticons_u.sm.bak.tmp-*",
// "emoticons_u.sm.bak.list.tmp-*") that a run stopped in the middle of a rewrite left behind,
// from the folder's entries as listed (and from `names`, when given). Only while holding the
// folder's lock.
void RemoveInterruptedWrites(const std::filesystem::path& folder, std::vector<ListedEntry>& entries, const FileCalls& calls,
                             FolderNames* names = nullptr);

}  // namespace rf
