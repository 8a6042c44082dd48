#pragma once
// The live registry of the running Windows system, read only.
#include "platform/registry.h"

namespace rf {

class LiveRegistry final : public Registry {
 public:
  std::unique_ptr<RegistryKey> OpenKey(RootKey root, std::u16string_view subkey) const override;
};

}  // namespace rf
