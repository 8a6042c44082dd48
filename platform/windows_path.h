#pragma once
// The forms of Windows paths: those the messenger stores, and the extended-length form that
// takes a path past MAX_PATH, whichever system reads them.
#include <cstddef>
#include <string>
#include <string_view>

namespace rf {

// MAX_PATH less the terminator: the longest path the messenger's folders may have.
inline constexpr std::size_t kMaxPathUnits = 259;

// From this length on a path is given to the system in its extended-length form: MAX_PATH less
// the 12 units that a folder's path must leave for a file name (CreateDirectoryW's limit).
inline constexpr std::size_t kExtendedLengthFrom = 248;

// "C:", "C:\X" or "c:/X": a drive letter, a colon, then nothing or a separator.
bool IsDrivePath(std::u16string_view path);

// "\X": from the root of the current drive (not "\\server\share").
bool IsRootRelativePath(std::u16string_view path);

// The extended-length form of the full path `path` ("C:\X" or "\\server\share\X"), which the
// system takes as it is, past MAX_PATH: "\\?\C:\X" or "\\?\UNC\server\share\X". As the system
// no longer tidies such a path, it is tidied here as the system would: "/" becomes "\",
// repeated separators one, "." goes and ".." takes the component before it (never the drive or
// the share). A path in that form or a device path ("\\.\X") stays as it is, and so does one that
// is not full (relative, or from the root of the current drive), which the caller makes full first.
std::u16string ExtendedLengthPath(std::u16string_view path);

}  // namespace rf
