#pragma once
// The system that the messenger runs on, as the program sees it: its registry, how the Windows
// paths that it stores reach files, the user's local application data folder and the Windows
// version. On Linux that is a Wine prefix (platform/posix/wine_prefix.h); on Windows the running
// system itself (platform/win32/running_system.h).
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/environment.h"
#include "platform/registry.h"

namespace rf {

class HostSystem {
 public:
  virtual ~HostSystem() = default;

  virtual const Registry& registry() const = 0;

  // The file that the Windows path `windowsPath` ("C:\Program Files\X", or "\BIN" from the
  // root of the current drive) names; nothing for a path with neither drive nor root.
  virtual std::optional<std::filesystem::path> ToHostPath(std::u16string_view windowsPath) const = 0;

  // The per-user local application data folder; nothing when the system has none.
  virtual std::optional<std::filesystem::path> LocalAppData(const Environment& env) const = 0;

  // The Windows major version that the system claims.
  virtual int WindowsMajorVersion() const = 0;

  // The system the program works with: on Linux the Wine prefix named by $WINEPREFIX (else
  // ~/.wine), on Windows the running system.
  static std::unique_ptr<HostSystem> FromEnvironment(const Environment& env);
};

}  // namespace rf
