#include "platform/posix/wine_prefix.h"

#include <array>
#include <system_error>
#include <vector>

#include "platform/file_names.h"
#include "platform/text.h"
#include "platform/windows_path.h"

namespace rf {

namespace fs = std::filesystem;

namespace {

std::vector<std::u16string_view> SplitComponents(std::u16string_view path) {
  std::vector<std::u16string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == u'\\' || path[i] == u'/') {
      if (i > start) parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// The current drive of the prefix's programs, from whose root "\X" is.
constexpr std::u16string_view kCurrentDrive = u"C:";

}  // namespace

WinePrefix WinePrefix::FromEnvironment(const Environment& env) {
  if (const auto prefix = env.Get("WINEPREFIX"); prefix && !prefix->empty()) return WinePrefix(*prefix);
  const auto home = env.Get("HOME");
  return WinePrefix(fs::path(home ? *home : std::string(".")) / ".wine");
}

std::unique_ptr<HostSystem> HostSystem::FromEnvironment(const Environment& env) {
  return std::make_unique<WinePrefix>(WinePrefix::FromEnvironment(env));
}

std::optional<fs::path> WinePrefix::ToHostPath(std::u16string_view windowsPath) const {
  if (IsRootRelativePath(windowsPath)) return ToHostPath(std::u16string(kCurrentDrive) + std::u16string(windowsPath));
  if (!IsDrivePath(windowsPath)) return std::nullopt;
  const char drive[] = {static_cast<char>(AsciiLower(windowsPath[0])), ':', '\0'};
  std::error_code ec;
  fs::path current = fs::canonical(dir_ / "dosdevices" / drive, ec);
  if (ec) return std::nullopt;
  const fs::path root = current;

  bool existing = true;  // whether `current` exists, so its children can be looked up
  for (const auto part : SplitComponents(windowsPath.substr(2))) {
    if (part == u".") continue;
    if (part == u"..") {
      if (current != root) current = current.parent_path();
      continue;
    }
    if (existing) {
      if (auto child = FindEntryIgnoringCase(current, part)) {
        current = std::move(*child);
        continue;
      }
      existing = false;
    }
    current /= Utf16ToPath(part);
  }
  return current;
}

std::optional<fs::path> WinePrefix::LocalAppData(const Environment& env) const {
  if (const auto value = env.Get("LOCALAPPDATA")) {
    const std::u16string text = Utf8ToUtf16(*value);
    if (text.empty() || text.size() > kMaxPathUnits) return std::nullopt;
    if (IsDrivePath(text)) return ToHostPath(text);
    return fs::path(*value);
  }
  if (const auto key =
          registry_.OpenKey(RootKey::CurrentUser, u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders")) {
    const auto result = key->QueryValue(u"Local AppData", (kMaxPathUnits + 1) * 2);
    if (result.status == RegStatus::Success && result.value.type == REG_SZ) {
      if (auto mapped = ToHostPath(result.value.Text())) return mapped;
    }
  }
  const auto user = env.Get("USER");
  if (!user || user->empty()) return std::nullopt;
  // Found as Wine finds them, without regard to case.
  fs::path folder = dir_ / "drive_c";
  for (const std::u16string& part :
       {std::u16string(u"users"), Utf8ToUtf16(*user), std::u16string(u"AppData"), std::u16string(u"Local")}) {
    folder = EntryPathIgnoringCase(folder, part);
  }
  return folder;
}

std::optional<int> MajorVersionFromWineName(std::u16string_view name) {
  struct Entry {
    std::u16string_view name;
    int major;
  };
  static constexpr std::array<Entry, 19> kVersions{{
      {u"win11", 10}, {u"win10", 10},  {u"win81", 6},   {u"win8", 6},  {u"win2008r2", 6}, {u"win7", 6}, {u"win2008", 6},
      {u"vista", 6},  {u"win2003", 5}, {u"winxp64", 5}, {u"winxp", 5}, {u"win2k", 5},     {u"nt40", 4}, {u"winme", 4},
      {u"win98", 4},  {u"win95", 4},   {u"nt351", 3},   {u"win31", 3}, {u"win30", 3},
  }};
  for (const auto& entry : kVersions) {
    if (EqualsIgnoringAsciiCase(entry.name, name)) return entry.major;
  }
  return std::nullopt;
}

int WinePrefix::WindowsMajorVersion() const {
  constexpr int kDefaultMajor = 10;
  if (const auto key = registry_.OpenKey(RootKey::CurrentUser, u"Software\\Wine")) {
    const auto result = key->QueryValue(u"Version", 256);
    if (result.status == RegStatus::Success && result.value.type == REG_SZ) {
      if (const auto major = MajorVersionFromWineName(result.value.Text())) return *major;
    }
  }
  if (const auto key = registry_.OpenKey(RootKey::LocalMachine, u"Software\\Microsoft\\Windows NT\\CurrentVersion")) {
    const auto major = key->QueryValue(u"CurrentMajorVersionNumber", 4);
    if (major.status == RegStatus::Success) {
      if (const auto value = major.value.Dword(); value && *value > 0) return static_cast<int>(*value);
    }
    const auto version = key->QueryValue(u"CurrentVersion", 256);
    if (version.status == RegStatus::Success && version.value.type == REG_SZ) {
      int value = 0;
      bool digits = false;
      for (const char16_t c : version.value.Text()) {
        if (c < u'0' || c > u'9') break;
        value = value * 10 + (c - u'0');
        digits = true;
        if (value > 1000) break;
      }
      if (digits && value > 0) return value;
    }
  }
  return kDefaultMajor;
}

}  // namespace rf
