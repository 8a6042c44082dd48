#pragma once
// The process environment behind an interface, so that tests can see which variables are read.
#include <optional>
#include <string>
#include <string_view>

namespace rf {

class Environment {
 public:
  virtual ~Environment() = default;
  virtual std::optional<std::string> Get(std::string_view name) const = 0;
};

class ProcessEnvironment final : public Environment {
 public:
  std::optional<std::string> Get(std::string_view name) const override;
};

}  // namespace rf
