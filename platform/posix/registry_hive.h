#pragma once
// The registry of a Wine prefix, read from its hive files (user.reg, system.reg) as Wine writes
// them. Every OpenKey reads the file anew, so a change on disk is seen by the next open, as
// with the live registry.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/registry.h"

namespace rf {

// The values of one key of a hive file, as they were when the key was opened.
class HiveKey final : public RegistryKey {
 public:
  RegQueryResult QueryValue(std::u16string_view name, std::size_t maxBytes) const override;

 private:
  friend class RegistryHive;
  std::map<std::u16string, RegValue> values_;  // by case-folded name
};

// One hive file. A missing or malformed file has no keys; a malformed line is skipped.
class RegistryHive {
 public:
  explicit RegistryHive(std::filesystem::path file) : file_(std::move(file)) {}
  std::unique_ptr<HiveKey> OpenKey(std::u16string_view subkey) const;

  // Parses hive text; exposed for tests of the format.
  static std::unique_ptr<HiveKey> FindKey(std::string_view hiveText, std::u16string_view subkey);

 private:
  std::filesystem::path file_;
};

// The user and machine hives of the prefix in `prefix`.
class HiveRegistry final : public Registry {
 public:
  explicit HiveRegistry(const std::filesystem::path& prefix) : user_(prefix / "user.reg"), machine_(prefix / "system.reg") {}
  std::unique_ptr<RegistryKey> OpenKey(RootKey root, std::u16string_view subkey) const override {
    return (root == RootKey::CurrentUser ? user_ : machine_).OpenKey(subkey);
  }

 private:
  RegistryHive user_;
  RegistryHive machine_;
};

}  // namespace rf
