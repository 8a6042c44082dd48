/*
 * Writes a prefix to disk, then builds a WinePrefix on it and an AppState on that, anew for each
 * test. A test wanting other options calls MakePrefix again, and the path helpers follow because
 * they read the stored options.
 */
#pragma once
// A demo messenger prefix in a temporary folder, with helpers to bend it for a test.
#include <gtest/gtest.h>

#include <memory>

#include "session/app_state.h"
#include "platform/posix/wine_prefix.h"
#include "support/fake_environment.h"
#include "support/temp_dir.h"
#include "tools/demo_prefix.h"

namespace rf::test {

class PrefixFixture : public ::testing::Test {
 protected:
  void SetUp() override { MakePrefix(tools::DemoPrefixOptions{}); }

  // Pointers got from prefix or state before a repeated call are dangling after it.
  void MakePrefix(const tools::DemoPrefixOptions& opts) {
    options = opts;
    // Replaces whatever name opts carries.
    options.userName = "kim";
    std::filesystem::remove_all(dir.path() / "prefix");
    std::string error;
    // A failure returns from MakePrefix only, before prefix and state are replaced.
    ASSERT_TRUE(tools::MakeDemoPrefix(Dir(), options, error)) << error;
    prefix = std::make_unique<WinePrefix>(Dir());
    state = std::make_unique<AppState>(*prefix, env);
  }

  std::filesystem::path Dir() const { return dir.path() / "prefix"; }
  std::filesystem::path NateonFolder() const { return tools::DemoLocalAppData(Dir(), options) / "SK Communications" / "NATEON"; }
  std::filesystem::path DemoAccount() const { return NateonFolder() / options.accountFolder; }

  // Replaces the user hive's body.
  void WriteUserHive(const std::string& body) { ASSERT_TRUE(tools::WriteHive(Dir() / "user.reg", "\\\\User", body)); }

  TempDir dir;
  FakeEnvironment env;
  tools::DemoPrefixOptions options;
  std::unique_ptr<WinePrefix> prefix;
  // Declared after prefix, so destroyed before it.
  std::unique_ptr<AppState> state;
};

}  // namespace rf::test
