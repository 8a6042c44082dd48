// The live registry of Windows, read through the same interface as the Wine-prefix hives.
#include "platform/win32/live_registry.h"

#include <gtest/gtest.h>
#include "platform/win32/windows_headers.h"

#include <random>
#include <string>

namespace rf {
namespace {

// A key of its own under HKEY_CURRENT_USER for each test, removed with everything in it.
class LiveRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::wstring unique = std::to_wstring(std::random_device{}());
    key = u"Software\\Runeface tests\\" + std::u16string(unique.begin(), unique.end());
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, Wide(key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    if (handle != nullptr) RegCloseKey(handle);
    RegDeleteTreeW(HKEY_CURRENT_USER, Wide(key).c_str());
  }

  static std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

  void SetString(std::u16string_view name, std::u16string_view text, DWORD type = REG_SZ) {
    const std::wstring value = Wide(text);
    ASSERT_EQ(RegSetValueExW(handle, Wide(name).c_str(), 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }

  std::u16string key;
  HKEY handle = nullptr;
  LiveRegistry registry;
};

TEST_F(LiveRegistryTest, ReadsStringsWithTheirTypeAndTheCallersByteLimit) {
  SetString(u"Nateon Path", u"C:\\Program Files\\NATEON");
  SetString(u"Expanding", u"%LOCALAPPDATA%\\X", REG_EXPAND_SZ);
  SetString(u"", u"default");
  const DWORD number = 0x01020304;
  ASSERT_EQ(RegSetValueExW(handle, L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number),
            ERROR_SUCCESS);

  const auto opened = registry.OpenKey(RootKey::CurrentUser, key);
  ASSERT_TRUE(opened);
  const auto path = opened->QueryValue(u"nateon path", 255);  // names without regard to case
  ASSERT_EQ(path.status, RegStatus::Success);
  EXPECT_EQ(path.value.type, static_cast<std::uint32_t>(REG_SZ));
  EXPECT_EQ(path.value.Text(), u"C:\\Program Files\\NATEON");
  EXPECT_EQ(path.value.data.size(), (23u + 1u) * 2u);  // with its terminator

  // The limit counts bytes, the terminator included: 48 bytes fit in 48, not in 47.
  EXPECT_EQ(opened->QueryValue(u"Nateon Path", 48).status, RegStatus::Success);
  EXPECT_EQ(opened->QueryValue(u"Nateon Path", 47).status, RegStatus::MoreData);

  // An expanding string is not a plain one, and is not expanded.
  const auto expanding = opened->QueryValue(u"Expanding", 255);
  EXPECT_EQ(expanding.value.type, static_cast<std::uint32_t>(REG_EXPAND_SZ));
  EXPECT_EQ(expanding.value.Text(), u"%LOCALAPPDATA%\\X");

  EXPECT_EQ(opened->QueryValue(u"", 255).value.Text(), u"default");
  EXPECT_EQ(opened->QueryValue(u"Number", 4).value.Dword(), 0x01020304u);
  EXPECT_EQ(opened->QueryValue(u"Missing", 255).status, RegStatus::FileNotFound);
}

TEST_F(LiveRegistryTest, SeesChangesMadeAfterTheOpenAndNoMissingKeys) {
  const auto opened = registry.OpenKey(RootKey::CurrentUser, key);
  ASSERT_TRUE(opened);
  SetString(u"User ID", u"kim");
  EXPECT_EQ(opened->QueryValue(u"User ID", 255).value.Text(), u"kim");

  EXPECT_FALSE(registry.OpenKey(RootKey::CurrentUser, key + u"\\Missing"));
  EXPECT_FALSE(registry.OpenKey(RootKey::LocalMachine, key));
  EXPECT_TRUE(registry.OpenKey(RootKey::LocalMachine, u"Software\\Microsoft\\Windows NT\\CurrentVersion"));
}

}  // namespace
}  // namespace rf
