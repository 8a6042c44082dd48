#pragma once
// The running Windows system as the messenger's system: the live registry, Windows paths as
// they are, the user's local application data folder and the version the system reports.
#include "platform/host_system.h"
#include "platform/win32/live_registry.h"

namespace rf {

class RunningSystem final : public HostSystem {
 public:
  const Registry& registry() const override { return registry_; }

  // The path itself, for a path with a drive or from the root of the current drive.
  std::optional<std::filesystem::path> ToHostPath(std::u16string_view windowsPath) const override;

  // LOCALAPPDATA when it is set (nothing when it is empty or longer than a path may be), else
  // the system's known folder for local application data.
  std::optional<std::filesystem::path> LocalAppData(const Environment& env) const override;

  // From RtlGetVersion, which, unlike GetVersionEx, does not depend on the program's manifest.
  int WindowsMajorVersion() const override;

 private:
  LiveRegistry registry_;
};

}  // namespace rf
