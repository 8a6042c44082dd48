#pragma once
// A messenger's system held in memory, the same on every target: registry values set by the test,
// a local application data folder of its choosing, a recent Windows.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/host_system.h"
#include "platform/text.h"

namespace rf::test {

class FakeHostSystem final : public HostSystem {
 public:
  explicit FakeHostSystem(std::filesystem::path localAppData) : localAppData_(std::move(localAppData)) {}

  // Sets the string value `name` of the current user's key `subkey` (of type `type`).
  void SetString(std::u16string_view subkey, std::u16string_view name, std::u16string_view text, std::uint32_t type = REG_SZ) {
    RegValue value;
    value.type = type;
    AppendUtf16LeTo(value.data, text);
    value.data.push_back(0);
    value.data.push_back(0);
    registry_.keys[FoldCase(subkey)][FoldCase(name)] = std::move(value);
  }

  const Registry& registry() const override { return registry_; }
  std::optional<std::filesystem::path> ToHostPath(std::u16string_view windowsPath) const override {
    return Utf16ToPath(windowsPath);
  }
  std::optional<std::filesystem::path> LocalAppData(const Environment&) const override { return localAppData_; }
  int WindowsMajorVersion() const override { return 10; }

 private:
  static void AppendUtf16LeTo(std::vector<std::uint8_t>& bytes, std::u16string_view text) {
    for (const char16_t c : text) {
      bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
  }

  using Values = std::map<std::u16string, RegValue>;

  class Key final : public RegistryKey {
   public:
    explicit Key(const Values& values) : values_(values) {}
    RegQueryResult QueryValue(std::u16string_view name, std::size_t maxBytes) const override {
      const auto it = values_.find(FoldCase(name));
      if (it == values_.end()) return {};
      if (it->second.data.size() > maxBytes) return {RegStatus::MoreData, {}};
      return {RegStatus::Success, it->second};
    }

   private:
    const Values& values_;
  };

  struct MemoryRegistry final : Registry {
    std::unique_ptr<RegistryKey> OpenKey(RootKey root, std::u16string_view subkey) const override {
      if (root != RootKey::CurrentUser) return nullptr;
      const auto it = keys.find(FoldCase(subkey));
      return it == keys.end() ? nullptr : std::make_unique<Key>(it->second);
    }
    std::map<std::u16string, Values> keys;
  };

  std::filesystem::path localAppData_;
  MemoryRegistry registry_;
};

}  // namespace rf::test
