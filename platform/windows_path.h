#pragma once
// The forms of the Windows paths that the messenger stores, whichever system reads them.
#include <cstddef>
#include <string_view>

namespace rf {

// MAX_PATH less the terminator: the longest path the messenger's folders may have.
inline constexpr std::size_t kMaxPathUnits = 259;

// "C:", "C:\X" or "c:/X": a drive letter, a colon, then nothing or a separator.
bool IsDrivePath(std::u16string_view path);

// "\X": from the root of the current drive (not "\\server\share").
bool IsRootRelativePath(std::u16string_view path);

}  // namespace rf
