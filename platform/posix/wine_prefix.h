#pragma once
// The Wine prefix in which the messenger is installed: where it is, how its Windows paths map
// to host paths, and what it says about the user's folders and the Windows version.
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/environment.h"
#include "platform/host_system.h"
#include "platform/posix/registry_hive.h"

namespace rf {

class WinePrefix final : public HostSystem {
 public:
  explicit WinePrefix(std::filesystem::path dir) : dir_(std::move(dir)), registry_(dir_) {}

  // $WINEPREFIX, else ~/.wine.
  static WinePrefix FromEnvironment(const Environment& env);

  const std::filesystem::path& Dir() const { return dir_; }
  const rf::Registry& registry() const override { return registry_; }

  // Maps "C:\Program Files\X" through dosdevices, matching each existing component without
  // regard to case as Wine does; components that do not exist yet are kept as written.
  // A path from the root ("\BIN") is on C:, the current drive of the prefix's programs.
  // Nothing when the path has neither drive letter nor root, or the drive is not mapped.
  std::optional<std::filesystem::path> ToHostPath(std::u16string_view windowsPath) const override;

  // The per-user local application data folder: LOCALAPPDATA when set (a Windows path in it is
  // mapped), else the prefix's "Local AppData" shell folder, else drive_c/users/$USER/AppData/Local.
  std::optional<std::filesystem::path> LocalAppData(const Environment& env) const override;

  // The Windows major version that the prefix claims; 10 when it says nothing.
  int WindowsMajorVersion() const override;

 private:
  std::filesystem::path dir_;
  HiveRegistry registry_;
};

// The major version for one of Wine's version names ("win10", "winxp", ...), or nothing.
std::optional<int> MajorVersionFromWineName(std::u16string_view name);

}  // namespace rf
