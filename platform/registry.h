#pragma once
// The registry, read only: keys opened by path under a root, values queried with a byte limit
// as RegQueryValueExW applies it. On Linux it is read from the hive files of a Wine prefix
// (platform/posix/registry_hive.h), on Windows from the live registry.
#include <cstdint>
#include <memory>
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

// One open key.
class RegistryKey {
 public:
  virtual ~RegistryKey() = default;
  // Like RegQueryValueExW with a buffer of `maxBytes`: a value whose data is longer fails.
  // An empty name is the key's default value.
  virtual RegQueryResult QueryValue(std::u16string_view name, std::size_t maxBytes) const = 0;
};

enum class RootKey { CurrentUser, LocalMachine };

class Registry {
 public:
  virtual ~Registry() = default;
  // The key `subkey` (backslashes between its parts) under `root`, or null when there is none.
  virtual std::unique_ptr<RegistryKey> OpenKey(RootKey root, std::u16string_view subkey) const = 0;
};

}  // namespace rf
