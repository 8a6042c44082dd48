#include "session/app_state.h"

namespace rf {

const std::filesystem::path* AppState::GetMessengerBinFolder() {
  if (!MessengerBinFolder.empty()) return &MessengerBinFolder;

  const auto key = prefix_.registry().OpenKey(RootKey::CurrentUser, u"Software\\SK Communications\\Messenger\\Configuration");
  if (!key) return nullptr;
  // 255 bytes, not characters: with its terminator a path of 127 characters (256 bytes) is too long.
  constexpr std::size_t kMaxBytes = 255;
  const auto result = key->QueryValue(u"Nateon Path", kMaxBytes);
  if (result.status != RegStatus::Success || result.value.type != REG_SZ) return nullptr;

  // An empty value is an install all the same: its BIN folder is then "\BIN".
  const auto installFolder = result.value.Text();
  const auto host = prefix_.ToHostPath(installFolder + u"\\BIN");
  if (!host) return nullptr;
  MessengerBinFolder = *host;
  return &MessengerBinFolder;
}

}  // namespace rf
