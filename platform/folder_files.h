#pragma once
// Every write into a folder that belongs to the user goes through these few helpers: nothing
// is ever written through a link, an existing file is only replaced whole, and each failure
// keeps its cause so that the user can be told what went wrong.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

namespace rf {

// The system calls the helpers make; tests swap one for a failing one.
struct FileCalls {
  std::function<int(const char*, int, mode_t)> open;
  std::function<ssize_t(int, const void*, std::size_t)> write;
  std::function<int(int)> sync;
  std::function<int(int)> close;
  std::function<int(const char*, const char*)> rename;
  std::function<int(const char*)> unlink;

  static const FileCalls& System();
};

// Success, or the cause of a failure.
struct FileResult {
  std::error_code error;
  explicit operator bool() const { return !error; }
};

// Creates `file` with `bytes`. The name must be free: an entry of that name, a link included,
// fails with EEXIST and is left alone. On failure nothing of the new file is left.
FileResult CreateNewFile(const std::filesystem::path& file, std::string_view bytes,
                         const FileCalls& calls = FileCalls::System());

// Replaces `target` with a file holding `bytes`: written beside it under a temporary name
// ("NAME.tmp-XXXXXX"), synced and renamed over it, so that `target` is either the old file or
// the whole new one. An old `target` that is a link is replaced, not written through. The new
// file keeps the old one's permissions.
FileResult ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
                       const FileCalls& calls = FileCalls::System());

// The same with a copy of the regular file `source`; ENOENT when there is no such file.
FileResult ReplaceFileWithCopy(const std::filesystem::path& target, const std::filesystem::path& source,
                               const FileCalls& calls = FileCalls::System());

// Copies the regular file `source` (not a link) to the free name `target`.
FileResult CopyToNewFile(const std::filesystem::path& source, const std::filesystem::path& target,
                         const FileCalls& calls = FileCalls::System());

// Moves `source` to `target` unless an entry named `target` exists (EEXIST); never replaces.
FileResult MoveToFreeName(const std::filesystem::path& source, const std::filesystem::path& target);

// Removes the entry `file` itself: a link, never what it points to; never a folder.
FileResult RemoveEntry(const std::filesystem::path& file, const FileCalls& calls = FileCalls::System());

// The temporary name that ReplaceFile uses for `target` begins with this.
std::string TemporaryNamePrefix(const std::filesystem::path& target);

}  // namespace rf
