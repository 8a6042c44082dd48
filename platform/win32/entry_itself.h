#pragma once
// Whether an open handle is the folder entry it was opened by, and not what a link there points
// to. On Windows a link shows as a reparse point, and opening it without following it gives the
// link itself. Under Wine a Unix symbolic link to a file shows as a plain file, and every open
// follows it: the handle is then the target's, and the system names it by the target's path. A
// handle whose own path is not that of the entry is therefore taken for a link, and nothing is
// read, written, replaced or deleted through it.
#include "platform/win32/windows_headers.h"

#include <filesystem>
#include <optional>
#include <string>

namespace rf::win32 {

// The path the system gives the open `handle`, with links resolved; nothing when it gives none.
std::optional<std::wstring> FinalPath(HANDLE handle);

// Whether `handle`, opened by `path` without following a reparse point, is that entry itself: its
// own path is `path` as the system resolves the folder it is in. True when the system cannot
// tell the paths.
bool IsEntryItself(HANDLE handle, const std::filesystem::path& path);

// The same for an entry `name` of a folder that the system resolves to `folder` (ResolvedFolder),
// worked out beforehand for many entries.
bool IsEntryIn(HANDLE handle, const std::optional<std::wstring>& folder, const std::filesystem::path& name);

// The path the system gives the folder `path`, with links resolved; nothing when it gives none.
std::optional<std::wstring> ResolvedFolder(const std::filesystem::path& path);

// Whether `handle`, opened by `path` without following a reparse point, is a link: its attributes
// say so, or it is not the entry itself.
bool IsLink(HANDLE handle, const std::filesystem::path& path);

}  // namespace rf::win32
