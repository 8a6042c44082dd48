// The running Windows system as the messenger's system.
#include "platform/win32/running_system.h"

#include <gtest/gtest.h>
#include "platform/win32/windows_headers.h"

#include "support/fake_environment.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

TEST(RunningSystem, TakesWindowsPathsAsTheyAre) {
  const RunningSystem system;
  EXPECT_EQ(system.ToHostPath(u"C:\\Program Files\\NATEON\\BIN"), fs::path(L"C:\\Program Files\\NATEON\\BIN"));
  EXPECT_EQ(system.ToHostPath(u"d:/네이트온"), fs::path(L"d:/\uB124\uC774\uD2B8\uC628"));
  EXPECT_EQ(system.ToHostPath(u"\\BIN"), fs::path(L"\\BIN"));  // from the root of the current drive
  EXPECT_FALSE(system.ToHostPath(u"\\\\server\\share"));
  EXPECT_FALSE(system.ToHostPath(u"relative\\path"));
  EXPECT_FALSE(system.ToHostPath(u""));
}

TEST(RunningSystem, FindsTheLocalAppDataFolder) {
  const RunningSystem system;
  test::FakeEnvironment env;
  env.vars["LOCALAPPDATA"] = "D:\\데이터";
  EXPECT_EQ(system.LocalAppData(env), fs::path(L"D:\\\uB370\uC774\uD130"));
  env.vars["LOCALAPPDATA"] = "";
  EXPECT_FALSE(system.LocalAppData(env));
  env.vars["LOCALAPPDATA"] = "C:\\" + std::string(257, 'x');  // longer than a path may be
  EXPECT_FALSE(system.LocalAppData(env));

  // Unset: the system's own folder, which exists for every user (a property of the system).
  env.vars.clear();
  const auto known = system.LocalAppData(env);
  ASSERT_TRUE(known);
  EXPECT_TRUE(fs::is_directory(*known));
  EXPECT_EQ(known->filename(), fs::path(L"Local"));
}

// A property of the system: Wine 8 claims Windows 7 (6.1) in a fresh prefix such as the tests'
// one. (Without an answer from the system the version would be taken as 10.)
TEST(RunningSystem, ReportsTheSystemsOwnVersion) { EXPECT_EQ(RunningSystem().WindowsMajorVersion(), 6); }

TEST(ProcessEnvironment, ReadsVariablesAsUtf8) {
  ASSERT_TRUE(SetEnvironmentVariableW(L"RUNEFACE_TEST_VALUE", L"\uAC00\uB098 A"));
  const ProcessEnvironment env;
  EXPECT_EQ(env.Get("RUNEFACE_TEST_VALUE"), "가나 A");
  ASSERT_TRUE(SetEnvironmentVariableW(L"RUNEFACE_TEST_VALUE", std::wstring(300, L'x').c_str()));
  EXPECT_EQ(env.Get("RUNEFACE_TEST_VALUE"), std::string(300, 'x'));  // longer than a first guess
  ASSERT_TRUE(SetEnvironmentVariableW(L"RUNEFACE_TEST_VALUE", nullptr));
  EXPECT_FALSE(env.Get("RUNEFACE_TEST_VALUE"));
}

TEST(HostSystem, IsTheRunningSystemOnWindows) {
  const auto system = HostSystem::FromEnvironment(test::FakeEnvironment{});
  EXPECT_NE(dynamic_cast<const RunningSystem*>(system.get()), nullptr);
}

}  // namespace
}  // namespace rf
