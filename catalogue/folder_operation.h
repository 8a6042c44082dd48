#pragma once
// One operation on an account's emoticon folder (Apply, Remove, the one-character check): it
// holds the folder's lock from its first read to its last write, so that two runs never mix
// their pictures and catalogues, and clears what an interrupted run left behind.
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/folder_files.h"
#include "platform/folder_lock.h"

namespace rf {

inline constexpr char kFolderLockFileName[] = "emoticons_u.sm.lock";

class FolderOperation {
 public:
  FolderOperation(const std::filesystem::path& folder, std::chrono::milliseconds lockTimeout, const FileCalls& calls);

  explicit operator bool() const { return lock_.held(); }
  // Why the operation cannot start, for the user.
  std::u16string FailureMessage() const;

 private:
  FolderLock lock_;
};

// Removes the temporary catalogues ("emoticons_u.sm.tmp-*", "emoticons_u.sm.bak.tmp-*") that a
// run stopped in the middle of a rewrite left behind. Only while holding the folder's lock.
void RemoveInterruptedWrites(const std::filesystem::path& folder, const FileCalls& calls);

}  // namespace rf
