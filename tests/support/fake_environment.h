#pragma once
#include <map>
#include <set>
#include <string>

#include "platform/environment.h"

namespace rf::test {

// An environment of given variables that remembers which ones were asked for.
class FakeEnvironment final : public Environment {
 public:
  std::optional<std::string> Get(std::string_view name) const override {
    asked.insert(std::string(name));
    const auto it = vars.find(std::string(name));
    if (it == vars.end()) return std::nullopt;
    return it->second;
  }

  std::map<std::string, std::string> vars;
  mutable std::set<std::string> asked;
};

}  // namespace rf::test
