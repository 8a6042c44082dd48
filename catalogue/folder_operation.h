#pragma once
// One operation on an account's emoticon folder (Apply, Remove, the one-character check): it
// holds the folder's lock from its first read to its last write, so that two runs never mix
// their pictures and catalogues, and clears what an interrupted run left behind.
#include <chrono>
#include <filesystem>
#include <vector>

#include "catalogue/catalogue_context.h"
#include "platform/folder_files.h"
#include "platform/folder_lock.h"

namespace rf {

inline constexpr char kFolderLockFileName[] = "emoticons_u.sm.lock";

// An entry of the emoticon folder as an operation found it when it began.
struct ListedEntry {
  std::filesystem::path name;
  std::filesystem::file_type type;  // of the entry itself: a link is a link
};

class FolderOperation {
 public:
  // Takes the lock of the context's emoticon folder, made first when missing (an account that
  // never stored an emoticon may have none yet). When the lock cannot be had, the user is told
  // why and the operation must not go on.
  explicit FolderOperation(const CatalogueContext& context);

  explicit operator bool() const { return lock_.held(); }

  // The folder's entries once the lock was had, read once for the whole operation, without what
  // an interrupted run left behind.
  const std::vector<ListedEntry>& Entries() const { return entries_; }
  // The names of the generated pictures among them.
  std::vector<std::filesystem::path> GeneratedEntries() const;

 private:
  FolderLock lock_;
  std::vector<ListedEntry> entries_;
};

// Removes the temporary catalogues ("emoticons_u.sm.tmp-*", "emoticons_u.sm.bak.tmp-*") that a
// run stopped in the middle of a rewrite left behind, from the folder's entries as listed. Only
// while holding the folder's lock.
void RemoveInterruptedWrites(const std::filesystem::path& folder, std::vector<ListedEntry>& entries, const FileCalls& calls);

}  // namespace rf
