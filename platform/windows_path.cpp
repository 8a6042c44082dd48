/*
 * Classifies paths by their first two or three units alone, so "C:X", which is relative to a
 * drive's current folder, and "\\server" match neither form.
 */
#include "platform/windows_path.h"

namespace rf {

namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

}  // namespace

bool IsDrivePath(std::u16string_view path) {
  return path.size() >= 2 && path[1] == u':' &&
         ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z')) &&
         (path.size() == 2 || IsSeparator(path[2]));
}

bool IsRootRelativePath(std::u16string_view path) {
  return !path.empty() && IsSeparator(path[0]) && (path.size() == 1 || !IsSeparator(path[1]));
}

}  // namespace rf
