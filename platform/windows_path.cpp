/*
 * Turns a full drive or share path into the form that passes MAX_PATH. ExtendedLengthPath first
 * sorts the path by its opening units and returns what it can't convert unchanged. For the rest it
 * writes a prefix with the drive or the share, then adds what TidyComponents leaves of the
 * remainder. The components are views into the caller's text, so that text must outlive the call.
 */
#include "platform/windows_path.h"

#include <vector>

namespace rf {

namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// The components of `rest` after "." and ".." are taken as the system takes them.
std::vector<std::u16string_view> TidyComponents(std::u16string_view rest) {
  std::vector<std::u16string_view> components;
  while (!rest.empty()) {
    std::size_t end = 0;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    const std::u16string_view component = rest.substr(0, end);
    rest.remove_prefix(end < rest.size() ? end + 1 : end);
    // Empty components come from repeated or leading separators: "\a\\.\b" gives "a" and "b".
    if (component.empty() || component == u".") continue;
    if (component == u"..") {
      // With nothing left to remove, ".." is dropped, so "a\..\..\b" ends as "b" and can't climb
      // past the root.
      if (!components.empty()) components.pop_back();
      continue;
    }
    components.push_back(component);
  }
  return components;
}

}  // namespace

bool IsDrivePath(std::u16string_view path) {
  return path.size() >= 2 && path[1] == u':' && ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z')) &&
         (path.size() == 2 || IsSeparator(path[2]));
}

bool IsRootRelativePath(std::u16string_view path) {
  return !path.empty() && IsSeparator(path[0]) && (path.size() == 1 || !IsSeparator(path[1]));
}

std::u16string ExtendedLengthPath(std::u16string_view path) {
  const bool unc = path.size() > 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
  // The third unit counts only when it stands alone: "\\?\X" is returned as it is, while
  // "\\?X\share" goes on as a server name.
  if (unc && (path[2] == u'?' || path[2] == u'.') && (path.size() == 3 || IsSeparator(path[3]))) {
    return std::u16string(path);  // extended-length or a device already
  }
  std::u16string result;
  std::u16string_view rest;
  if (IsDrivePath(path)) {
    result = u"\\\\?\\";
    result += path.substr(0, 2);
    rest = path.substr(2);
  } else if (unc) {
    // "\\server\share" stays as it is, whatever ".." follows it.
    const auto component = [&](std::size_t& at) {
      while (at < path.size() && IsSeparator(path[at])) ++at;
      const std::size_t begin = at;
      while (at < path.size() && !IsSeparator(path[at])) ++at;
      return path.substr(begin, at - begin);
    };
    std::size_t at = 2;
    const std::u16string_view server = component(at);
    const std::u16string_view share = component(at);
    if (server.empty() || share.empty()) return std::u16string(path);
    result = u"\\\\?\\UNC\\";
    result += server;
    result += u'\\';
    result += share;
    rest = path.substr(at);
  } else {
    return std::u16string(path);
  }
  const std::vector<std::u16string_view> components = TidyComponents(rest);
  // "C:" and "C:\a\.." leave no components; the separator makes "\\?\C:\", the root folder, where
  // "\\?\C:" would name the volume.
  if (components.empty()) result += u'\\';
  for (const std::u16string_view component : components) {
    result += u'\\';
    result += component;
  }
  return result;
}

}  // namespace rf
