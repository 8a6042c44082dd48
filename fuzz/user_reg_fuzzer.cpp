// The Wine prefix's user hive (user.reg), which Wine and the user's tools write: the values the
// program reads from it, and the paths they map to in the prefix.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "session/account_search.h"
#include "session/app_state.h"
#include "fuzz_input.h"
#include "platform/posix/registry_hive.h"
#include "platform/posix/wine_prefix.h"
#include "support/fake_environment.h"

namespace rf::fuzz {
namespace {

namespace fs = std::filesystem;

// A prefix whose drive C: is its drive_c folder, as Wine lays it out.
const fs::path& Prefix() {
  static const fs::path prefix = [] {
    const fs::path dir = InputFolder() / "prefix";
    fs::create_directories(dir / "drive_c" / "users" / "fuzz");
    fs::create_directories(dir / "dosdevices");
    fs::create_directory_symlink("../drive_c", dir / "dosdevices" / "c:");
    return dir;
  }();
  return prefix;
}

// Whatever the hive says, a mapped path stays on the drive it names.
void CheckOnDriveC(const fs::path& mapped) {
  // Mapped through dosdevices the drive is its real folder; the prefix's own fallback is not.
  static const fs::path roots[] = {fs::canonical(Prefix() / "drive_c"), Prefix() / "drive_c"};
  for (const auto& root : roots) {
    const auto relative = mapped.lexically_normal().lexically_relative(root);
    if (!relative.empty() && *relative.begin() != "..") return;
  }
  Broken("a path from the hive leaves its drive");
}

void QueryEveryWay(std::string_view hive) {
  struct Read {
    std::u16string_view key;
    std::u16string_view value;
  };
  static constexpr Read kReads[] = {
      {u"Software\\SK Communications\\Messenger\\Configuration", u"Nateon Path"},
      {u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", u"Local AppData"},
      {u"Software\\Wine", u"Version"},
      {u"Software\\Wine", u""},
  };
  for (const auto& read : kReads) {
    const auto key = RegistryHive::FindKey(hive, read.key);
    if (!key) continue;
    for (const std::size_t limit : {std::size_t{0}, std::size_t{4}, std::size_t{255}, std::size_t{4096}}) {
      const auto result = key->QueryValue(read.value, limit);
      if (result.status != RegStatus::Success) continue;
      if (result.value.data.size() > limit) Broken("a value came back longer than its byte limit");
      result.value.Text();
      result.value.Dword();
    }
  }
}

}  // namespace
}  // namespace rf::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rf;
  fuzz::QueryEveryWay(std::string_view(reinterpret_cast<const char*>(data), size));

  test::WriteBytes(fuzz::Prefix() / "user.reg", std::string_view(reinterpret_cast<const char*>(data), size));
  const WinePrefix prefix(fuzz::Prefix());
  test::FakeEnvironment env;
  env.vars["USER"] = "fuzz";
  const int major = prefix.WindowsMajorVersion();
  if (major <= 0) fuzz::Broken("the Windows version is not positive");
  if (const auto local = prefix.LocalAppData(env)) fuzz::CheckOnDriveC(*local);
  AppState state(prefix, env);
  if (const auto* bin = state.GetMessengerBinFolder()) fuzz::CheckOnDriveC(*bin);
  FindAccountEmoticonFolder(u"demo", state);
  return 0;
}
