#pragma once
// Symbolic links for fixtures: a link where a folder is expected must never be used.
#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#include "platform/win32/windows_headers.h"
#endif

namespace rf::test {

// Makes `link` a symbolic link to the folder `target`; false when the system does not let
// this user make one (on Windows that takes a privilege or the developer mode), or makes one
// that it does not show as a link: Wine 8 makes a link that looks like a plain folder, which
// only a real Windows shows as the reparse point it is.
inline bool MakeFolderLink(const std::filesystem::path& target, const std::filesystem::path& link) {
#if defined(_WIN32)
  if (!CreateSymbolicLinkW(link.c_str(), target.c_str(),
                           SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
    return false;
  }
  const DWORD attributes = GetFileAttributesW(link.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
#else
  std::error_code ec;
  std::filesystem::create_directory_symlink(target, link, ec);
  return !ec;
#endif
}

}  // namespace rf::test
