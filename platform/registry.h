#pragma once
// Read-only registry over the hive files of a Wine prefix (user.reg, system.reg), parsed as
// Wine writes them. Every OpenKey reads the file anew, so a change on disk is seen by the
// next open, as with the live registry.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows_names.h"

namespace rf {

// Value types are the system's: REG_SZ, REG_DWORD, ... (platform/windows_names.h).

enum class RegStatus {
  Success,
  FileNotFound,  // no such value
  MoreData,      // the value is longer than the caller allowed
};

struct RegValue {
  std::uint32_t type = REG_NONE;
  std::vector<std::uint8_t> data;  // as stored: strings are UTF-16LE with their terminator

  // The text of a string value, up to its first terminator.
  std::u16string Text() const;
  std::optional<std::uint32_t> Dword() const;
};

struct RegQueryResult {
  RegStatus status = RegStatus::FileNotFound;
  RegValue value;  // filled on Success only
};

// The values of one key, as they were when the key was opened.
class RegistryKey {
 public:
  // Like RegQueryValueExW with a buffer of `maxBytes`: a value whose data is longer fails.
  // An empty name is the key's default value.
  RegQueryResult QueryValue(std::u16string_view name, std::size_t maxBytes) const;

 private:
  friend class RegistryHive;
  std::map<std::u16string, RegValue> values_;  // by case-folded name
};

// One hive file. A missing or malformed file has no keys; a malformed line is skipped.
class RegistryHive {
 public:
  explicit RegistryHive(std::filesystem::path file) : file_(std::move(file)) {}
  std::optional<RegistryKey> OpenKey(std::u16string_view subkey) const;

  // Parses hive text; exposed for tests of the format.
  static std::optional<RegistryKey> FindKey(std::string_view hiveText, std::u16string_view subkey);

 private:
  std::filesystem::path file_;
};

enum class RootKey { CurrentUser, LocalMachine };

class Registry {
 public:
  explicit Registry(const std::filesystem::path& prefix)
      : user_(prefix / "user.reg"), machine_(prefix / "system.reg") {}
  std::optional<RegistryKey> OpenKey(RootKey root, std::u16string_view subkey) const {
    return (root == RootKey::CurrentUser ? user_ : machine_).OpenKey(subkey);
  }

 private:
  RegistryHive user_;
  RegistryHive machine_;
};

}  // namespace rf
