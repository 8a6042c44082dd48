#include "platform/win32/live_registry.h"

#include "platform/win32/windows_headers.h"

namespace rf {

namespace {

// One key opened for reading, closed with the object.
class LiveKey final : public RegistryKey {
 public:
  explicit LiveKey(HKEY key) : key_(key) {}
  ~LiveKey() override { RegCloseKey(key_); }
  // A copy would close the same handle twice.
  LiveKey(const LiveKey&) = delete;
  LiveKey& operator=(const LiveKey&) = delete;

  RegQueryResult QueryValue(std::u16string_view name, std::size_t maxBytes) const override {
    const std::wstring wideName(name.begin(), name.end());
    RegQueryResult result;
    DWORD type = REG_NONE;
    // The system's own byte limit: a value longer than the caller's buffer fails with ERROR_MORE_DATA.
    std::vector<std::uint8_t> data(std::max<std::size_t>(maxBytes, 1));
    // The limit itself, not the buffer's size: with maxBytes 0 the buffer still has one byte,
    // because a null pointer would turn the call into a size query that succeeds.
    DWORD size = static_cast<DWORD>(maxBytes);
    const LSTATUS status = RegQueryValueExW(key_, wideName.c_str(), nullptr, &type, data.data(), &size);
    if (status == ERROR_MORE_DATA) {
      result.status = RegStatus::MoreData;
      return result;
    }
    if (status != ERROR_SUCCESS) return result;
    // The call has set `size` to the bytes stored: a REG_DWORD read with a limit of 256 leaves 4.
    data.resize(size);
    result.status = RegStatus::Success;
    result.value.type = type;
    result.value.data = std::move(data);
    return result;
  }

 private:
  HKEY key_;
};

}  // namespace

std::unique_ptr<RegistryKey> LiveRegistry::OpenKey(RootKey root, std::u16string_view subkey) const {
  const std::wstring wideSubkey(subkey.begin(), subkey.end());
  HKEY key = nullptr;
  if (RegOpenKeyExW(root == RootKey::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE, wideSubkey.c_str(), 0, KEY_QUERY_VALUE,
                    &key) != ERROR_SUCCESS) {
    return nullptr;
  }
  return std::make_unique<LiveKey>(key);
}

}  // namespace rf
