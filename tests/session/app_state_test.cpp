/*
 * Checks how AppState finds the messenger's bin folder from the install path in the user's
 * registry hive. A value that passes the type and size checks gets BIN appended and is mapped to a
 * host path, which the state then keeps. Because a success is kept, tests that try several values
 * build a new AppState for each one.
 */
#include "session/app_state.h"

#include <gtest/gtest.h>

#include "platform/posix/wine_prefix.h"
#include "support/prefix_fixture.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

class MessengerInstallTest : public test::PrefixFixture {};

// Ends after the key's header line, so a test can append value lines directly.
const std::string kConfigKey = "[Software\\\\SK Communications\\\\Messenger\\\\Configuration] 1\n";

TEST_F(MessengerInstallTest, TheBinFolderIsTheInstallPathWithBin) {
  WriteUserHive(kConfigKey + "\"Nateon Path\"=\"C:\\\\Program Files\\\\NATEON\"\n");
  const fs::path* bin = state->GetMessengerBinFolder();
  ASSERT_NE(bin, nullptr);
  EXPECT_EQ(*bin, fs::canonical(Dir() / "drive_c") / "Program Files" / "NATEON" / "BIN");
  // The pointer refers to the state's own field, so it is valid only as long as the state is.
  EXPECT_EQ(bin, &state->MessengerBinFolder);
}

TEST_F(MessengerInstallTest, AnEmptyInstallPathMeansTheBinFolderAtTheRoot) {
  // With BIN appended, an empty path becomes "\BIN", which is taken from the root of the current
  // drive.
  WriteUserHive(kConfigKey + "\"Nateon Path\"=\"\"\n");
  const fs::path* bin = state->GetMessengerBinFolder();
  ASSERT_NE(bin, nullptr);
  EXPECT_EQ(*bin, fs::canonical(Dir() / "drive_c") / "BIN");
}

TEST_F(MessengerInstallTest, TheFirstSuccessIsKeptWhateverTheRegistrySaysLater) {
  const fs::path* first = state->GetMessengerBinFolder();
  ASSERT_NE(first, nullptr);
  // A copy, because the pointer leads to the kept field itself and would follow any change to it.
  const fs::path found = *first;
  WriteUserHive(kConfigKey + "\"Nateon Path\"=\"C:\\\\Elsewhere\"\n");
  ASSERT_NE(state->GetMessengerBinFolder(), nullptr);
  EXPECT_EQ(*state->GetMessengerBinFolder(), found);
  fs::remove(Dir() / "user.reg");
  EXPECT_NE(state->GetMessengerBinFolder(), nullptr);
}

TEST_F(MessengerInstallTest, IsNotInstalledWithoutAPlainStringOfAtMost255Bytes) {
  const std::string cases[] = {
      "",                                                        // no key
      kConfigKey,                                                // no value
      kConfigKey + "\"Nateon Path\"=str(2):\"C:\\\\NATEON\"\n",  // REG_EXPAND_SZ
      kConfigKey + "\"Nateon Path\"=dword:00000001\n",
      kConfigKey + "\"Nateon Path\"=\"C:\\\\" + std::string(125, 'a') + "\"\n",  // 128 characters: 258 bytes
      kConfigKey + "\"Nateon Path\"=\"D:\\\\NATEON\"\n",                         // a drive the prefix lacks
  };
  for (const auto& body : cases) {
    WriteUserHive(body);
    AppState fresh(*prefix, env);
    EXPECT_EQ(fresh.GetMessengerBinFolder(), nullptr) << body;
    // A failed lookup leaves the field empty, so nothing half-built is kept.
    EXPECT_TRUE(fresh.MessengerBinFolder.empty());
  }
  WriteUserHive(kConfigKey + "\"Nateon Path\"=\"C:\\\\" + std::string(124, 'a') + "\"\n");  // 127 + terminator: 256 bytes
  AppState limit(*prefix, env);
  EXPECT_EQ(limit.GetMessengerBinFolder(), nullptr);
  // Characters take two bytes each, so sizes are even and the limit of 255 falls between 254 and
  // 256. The long folder is never created: being installed does not require it to exist.
  WriteUserHive(kConfigKey + "\"Nateon Path\"=\"C:\\\\" + std::string(123, 'a') + "\"\n");  // 126 + terminator: 254
  AppState fits(*prefix, env);
  EXPECT_NE(fits.GetMessengerBinFolder(), nullptr);
}

TEST_F(MessengerInstallTest, AMissingPrefixMeansNotInstalled) {
  const WinePrefix nowhere(dir.path() / "no-such-prefix");
  AppState missing(nowhere, env);
  EXPECT_EQ(missing.GetMessengerBinFolder(), nullptr);
}

}  // namespace
}  // namespace rf
