#pragma once
// Paths as the system's file calls take them: a path too long for MAX_PATH goes in its
// extended-length form, so that the program works in folders of any length whether or not the
// system lets long paths through on its own.
#include "platform/win32/windows_headers.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace rf::win32 {

// `path` as it is when it and its full form are short; else its full path in the
// extended-length form ("\\?\C:\…", "\\?\UNC\server\share\…").
std::wstring SystemPath(const std::filesystem::path& path);

// CreateFileW on SystemPath(path). A file that another program has open without the sharing
// asked for is asked for again for a moment (a messenger that holds it only while it writes it),
// then the sharing violation is the last error.
HANDLE OpenFile(const std::filesystem::path& path, DWORD access, DWORD share, DWORD disposition, DWORD flags);

// Whether another handle, of this or another program, has the existing file `path` open.
bool OpenElsewhere(const std::filesystem::path& path);

// How long a call waits for a file that another program has open.
inline constexpr DWORD kSharingWaitMilliseconds = 1000;

}  // namespace rf::win32
