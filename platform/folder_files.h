#pragma once
// Every write into a folder that belongs to the user goes through these few helpers: nothing
// is ever written through a link, an existing file is only replaced whole, and each failure
// keeps its cause so that the user can be told what went wrong.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/file_problem.h"
#include "platform/result.h"

namespace rf {

// An open file as the system knows it: a descriptor, or a handle on Windows.
using NativeFile = std::intptr_t;

namespace detail {
class NewFile;  // a file created under a free name, removed again unless it is kept
}  // namespace detail

// Whether a folder's own path may end in a link.
enum class FolderLink {
  kFollow,  // as every other helper follows it
  kRefuse,  // the folder itself must be a real folder (FileProblem::kLink otherwise)
};

// A folder whose files are created and removed by name. Where the system has folder descriptors
// it is opened once, so that a file's whole path is not looked up again for every file of a run
// of thousands, and so that swapping the folder for a link meanwhile sends nothing elsewhere;
// elsewhere (Windows) it stays its path, held open so that it cannot be renamed or replaced while
// the object lives.
class Folder {
 public:
  explicit Folder(std::filesystem::path path, FolderLink link = FolderLink::kFollow);
  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder's descriptor; -1 when it has none, and its entries are reached by their paths.
  NativeFile native() const { return native_; }
  // Why the folder could not be opened as asked; with FolderLink::kFollow a folder that could not
  // be opened is still reached by its path, and this stays empty.
  std::error_code error() const { return error_; }
#if defined(_WIN32)
  // Where the system resolves the folder, links on the way followed, worked out once for all its
  // entries (the system tells a link from the entry itself by it); nothing when it cannot tell.
  const std::optional<std::wstring>& Resolved() const;
#endif

 private:
  std::filesystem::path path_;
  NativeFile native_ = -1;
  NativeFile guard_ = -1;  // the handle that holds it in place, where there are no descriptors
  std::error_code error_;
#if defined(_WIN32)
  mutable std::once_flag resolving_;
  mutable std::optional<std::wstring> resolved_;
#endif
};

// One entry of a folder: a name in an open Folder (which outlives the entry), or a whole path.
// It is made from a whole path and turns into one where a path is wanted, so a system call that
// a test replaces may take the path.
class FolderEntry {
 public:
  FolderEntry(std::filesystem::path path) : name_(std::move(path)) {}  // NOLINT: a whole path is an entry
  FolderEntry(const Folder& folder, std::filesystem::path name) : folder_(&folder), name_(std::move(name)) {}

  operator std::filesystem::path() const { return Path(); }  // NOLINT: wherever a path will do
  std::filesystem::path Path() const { return folder_ != nullptr ? folder_->path() / name_ : name_; }
  // The open folder it is in, or null for a whole path; and its name there (else the whole path).
  const Folder* folder() const { return folder_; }
  const std::filesystem::path& name() const { return name_; }

 private:
  const Folder* folder_ = nullptr;
  std::filesystem::path name_;
};

// The system calls the helpers make; tests swap one for a failing one. Each gives back the
// cause of a failure as a portable error (std::errc), whatever the system said.
struct FileCalls {
  // Creates the entry for writing. Any entry of that name, a link included, fails with
  // file_exists and is never followed.
  std::function<std::error_code(const FolderEntry& entry, NativeFile& file)> open;
  // Writes up to `size` bytes; `written` tells how many went.
  std::function<std::error_code(NativeFile file, const void* data, std::size_t size, std::size_t& written)> write;
  // Puts what was written on the disk.
  std::function<std::error_code(NativeFile file)> sync;
  std::function<std::error_code(NativeFile file)> close;
  // Renames `from` over `to`, replacing an existing file whole. FileProblem::kInUse when another
  // program holds `to` open so that it cannot be replaced (on Windows, after waiting a moment).
  std::function<std::error_code(const std::filesystem::path& from, const std::filesystem::path& to)> rename;
  // Removes the entry itself: a link, never what it points to.
  std::function<std::error_code(const FolderEntry& entry)> unlink;
  // Moves `from` to `to` unless an entry named `to` exists (file_exists); never replaces.
  std::function<std::error_code(const std::filesystem::path& from, const std::filesystem::path& to)> moveToFreeName;
  // Puts on the disk what was done in the folder: its entries (files made, renamed, removed) and
  // the files of Durability::kBatched written in it since the last call.
  std::function<std::error_code(const Folder& folder)> syncFolder;
  // Puts on the disk the folder's entries as they stand (files made, renamed, removed), not what
  // the files hold: after renames of files that are on the disk already.
  std::function<std::error_code(const Folder& folder)> syncEntries;

  static const FileCalls& System();
};

// Whether the open folders `a` and `b` are on one file system, which one sync of either
// (FileCalls::syncFolder) puts on the disk whole; false where that cannot be told.
bool OnOneFileSystem(const Folder& a, const Folder& b);

// Whether a new file is put on the disk before the call returns (when an original will be
// deleted on the strength of it), by the next sync of its folder (FileCalls::syncFolder: one sync
// for the thousands of files of a run, where the system can do that), or left to the system.
enum class Durability { kLeftToTheSystem, kSynced, kBatched };

// Creates `file` with `bytes`. The name must be free: an entry of that name, a link included,
// fails with file_exists and is left alone. On failure nothing of the new file is left.
Result CreateNewFile(FolderEntry file, std::string_view bytes, const FileCalls& calls = FileCalls::System(),
                     Durability durability = Durability::kLeftToTheSystem);

// Replaces `target` with a file holding `bytes`: written beside it under a temporary name
// ("NAME.tmp-XXXXXX"), synced and renamed over it, so that `target` is either the old file or
// the whole new one. An old `target` that is a link is replaced, not written through. The new
// file keeps the old one's permissions, without set-user-id, set-group-id and sticky bits; a
// link or a missing file gives it the usual ones.
Result ReplaceWholeFile(const std::filesystem::path& target, std::string_view bytes,
                        const FileCalls& calls = FileCalls::System());

// The same with a copy of the regular file `source`, read without following a link (a link
// fails with FileProblem::kLink), and with its permissions (as above); no_such_file_or_directory
// when there is no such file.
Result ReplaceFileWithCopy(const std::filesystem::path& target, const std::filesystem::path& source,
                           const FileCalls& calls = FileCalls::System());

// How a file made ready beside its target takes the target's name.
enum class Placement {
  kReplace,   // over whatever entry has that name
  kFreeName,  // only where there is no entry of that name (file_exists otherwise)
};

// A copy of the regular file `source` made ahead of replacing `target` with it: written beside
// `target` under a temporary name and synced, on any thread, while other work goes on; put over
// `target` later, or removed with this object. `source` is read without following a link, and
// the copy has its permissions, without set-id and sticky bits. Whether `source` has changed
// since the copy was made is told by its size and time of last change. With Durability::kBatched
// it is not synced itself: the caller syncs its folder (FileCalls::syncFolder) before it puts the
// copy in place.
class PreparedCopy {
 public:
  PreparedCopy(std::filesystem::path target, std::filesystem::path source, const FileCalls& calls = FileCalls::System(),
               Durability durability = Durability::kSynced);
  ~PreparedCopy();
  PreparedCopy(const PreparedCopy&) = delete;
  PreparedCopy& operator=(const PreparedCopy&) = delete;

  // How the copy went: no_such_file_or_directory when there was no such file to copy.
  const Result& result() const { return result_; }
  // False once `source` is not as it was copied (changed, replaced, made or removed since).
  bool SourceUnchanged() const;
  // Where the copy waits, synced and closed, until it is put in place; nothing when it failed or
  // is in place.
  std::optional<std::filesystem::path> WaitingCopy() const;
  // Renames the copy to `target`; the result of the copy when it failed.
  Result PutInPlace(Placement placement = Placement::kReplace);

 private:
  // What tells whether a file has changed: its size and time of last change, or why they could
  // not be read.
  struct Stamp {
    std::error_code error;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type changed;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp StampOf(const std::filesystem::path& file);

  std::filesystem::path target_;
  std::filesystem::path source_;
  const FileCalls& calls_;
  Stamp stamp_;
  std::unique_ptr<detail::NewFile> temporary_;
  Result result_;
};

// A replacement of `target` made ready ahead: an empty file created beside it under a temporary
// name and synced while the folder is quiet, written later (by one thread at a time), then
// synced and renamed over `target`; removed with this object unless it was put in place. With
// Durability::kBatched it is never synced itself: the caller syncs its folder
// (FileCalls::syncFolder) between the last Write and PutInPlace.
class PreparedReplacement {
 public:
  explicit PreparedReplacement(std::filesystem::path target, const FileCalls& calls = FileCalls::System(),
                               Durability durability = Durability::kSynced);
  ~PreparedReplacement();
  PreparedReplacement(const PreparedReplacement&) = delete;
  PreparedReplacement& operator=(const PreparedReplacement&) = delete;

  // The first failure so far, of the preparation or of a write; the file is gone then.
  const Result& result() const { return result_; }
  // Appends `bytes`.
  Result Write(std::string_view bytes);
  // Syncs what was written and renames it over `target`. When another program holds `target` open
  // so that it cannot be replaced (FileProblem::kInUse), `target` is rewritten where it is if that
  // program lets it be written, read back to check, and has its old bytes again when that fails;
  // meanwhile the new bytes wait at RewriteJournalPath(target), for CompleteInterruptedRewrite.
  Result PutInPlace();

 private:
  Result Fail(std::error_code error);

  std::filesystem::path target_;
  const FileCalls& calls_;
  const Durability durability_;
  std::unique_ptr<detail::NewFile> temporary_;
  Result result_;
};

// Copies the regular file `source` (not a link) to the free name `target`. A copy that fails
// is removed again.
Result CopyToNewFile(const std::filesystem::path& source, const FolderEntry& target, const FileCalls& calls = FileCalls::System(),
                     Durability durability = Durability::kLeftToTheSystem);

// Moves `source` to `target` unless an entry named `target` exists (file_exists); never replaces.
// Across file systems, where no rename reaches, the regular file `source` is copied, the copy
// synced, and only then `source` removed; when it cannot be removed, the copy goes again and
// the cause is returned.
Result MoveToFreeName(const std::filesystem::path& source, const std::filesystem::path& target,
                      const FileCalls& calls = FileCalls::System());

// Removes the entry `file` itself: a link, never what it points to; never a folder.
Result RemoveEntry(const FolderEntry& file, const FileCalls& calls = FileCalls::System());

// Makes the folder `folder` when it is missing. True when it is then a real folder: a link or
// a file of that name will not do. A folder made by a process of another user (the
// administrator's) belongs to the owner of the folder it is made in, as every file made in the
// user's folders does.
bool EnsureRealFolder(const std::filesystem::path& folder);

// Why the existing entry `file` may not be read and then replaced whole by this user, told
// before anything is changed: FileProblem::kLink for a link, is_a_directory for a folder,
// FileProblem::kNotAFile for a pipe or a device, FileProblem::kNotReadable for a file this user
// may not read, FileProblem::kReadOnly for a file marked read-only (on Windows its attribute,
// elsewhere a file without any write permission, or one this user may not write), or the
// system's cause. Nothing when it may, or when there is no such entry.
std::error_code CheckReplaceableFile(const std::filesystem::path& file);

// Whether this process can open `count` more files now: too_many_files_open when it is near its
// limit of open files, so that an operation that needs that many can be refused before it
// changes anything.
std::error_code CheckSpareFileHandles(int count);

// The bytes of the regular file `file`, read without following a link, when it holds at most
// `maxBytes` (file_too_large otherwise).
Result ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& bytes);
// The same handed to `piece` a piece at a time, for a file that need not be held whole; the pieces
// of a file past `maxBytes` are handed over too, up to there.
Result ReadFileInPieces(const std::filesystem::path& file, std::size_t maxBytes,
                        const std::function<void(std::string_view piece)>& piece);

// Whether the regular files `a` and `b` (links not followed) hold the same bytes.
bool SameFileContents(const std::filesystem::path& a, const std::filesystem::path& b);

// The temporary names that ReplaceWholeFile uses for `target` begin with this.
std::u16string TemporaryNamePrefix(const std::filesystem::path& target);

// Where a PreparedReplacement that rewrites `target` where it is keeps the bytes it is writing,
// whole and on the disk, until `target` holds them ("NAME.rewrite").
std::filesystem::path RewriteJournalPath(const std::filesystem::path& target);

// Completes a rewrite of `target` where it is that a run stopped in the middle of (a kill, a power
// cut): `target` gets the bytes its journal holds, and the journal goes. Nothing to do when there
// is no journal.
Result CompleteInterruptedRewrite(const std::filesystem::path& target, const FileCalls& calls = FileCalls::System());

}  // namespace rf
