/*
 * Builds a bare Wine prefix in a temporary directory and checks what WinePrefix reads out of it.
 * The fixture lays down the drive folder and its drive link, and each test adds registry hives or
 * environment variables step by step, asking again after each change. Those later answers come
 * from the same prefix object, so they hold only while it reads the files and the environment at
 * the time of the call. The order of steps inside a test matters: values left from earlier steps
 * are what later ones must override.
 */
#include "platform/posix/wine_prefix.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/fake_environment.h"
#include "support/temp_dir.h"
#include "tools/demo_prefix.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

class WinePrefixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.path() / "drive_c" / "Program Files" / "NATEON" / "Bin");
    fs::create_directories(dir.path() / "dosdevices");
    // A relative link target resolves from the link's own folder, so "../drive_c" leads from
    // dosdevices to the prefix's drive_c.
    fs::create_directory_symlink("../drive_c", dir.path() / "dosdevices" / "c:");
  }
  // The hive format escapes a backslash with another, so one separator in a key or path is four in
  // a C++ literal. A failed ASSERT here leaves only this helper, and the calling test goes on.
  void WriteUserHive(const std::string& body) { ASSERT_TRUE(tools::WriteHive(dir.path() / "user.reg", "\\\\User", body)); }
  test::TempDir dir;
};

TEST_F(WinePrefixTest, MapsWindowsPathsThroughTheDriveLinksWithoutCase) {
  const WinePrefix prefix(dir.path());
  const fs::path driveC = fs::canonical(dir.path() / "drive_c");
  EXPECT_EQ(prefix.ToHostPath(u"C:\\PROGRAM FILES\\nateon\\BIN"), driveC / "Program Files" / "NATEON" / "Bin");
  // Only the parts that exist take the spelling on disk. New and Deeper do not exist, so they are
  // appended as written; both kinds of slash separate.
  EXPECT_EQ(prefix.ToHostPath(u"c:/Program Files/NATEON/New\\Deeper"), driveC / "Program Files" / "NATEON" / "New" / "Deeper");
  EXPECT_EQ(prefix.ToHostPath(u"C:\\..\\..\\Program Files"), driveC / "Program Files");
  EXPECT_EQ(prefix.ToHostPath(u"C:"), driveC);
  EXPECT_EQ(prefix.ToHostPath(u"\\BIN"), driveC / "BIN");  // from the root of the current drive
  EXPECT_EQ(prefix.ToHostPath(u"/program files"), driveC / "Program Files");
  EXPECT_FALSE(prefix.ToHostPath(u"D:\\Program Files"));  // no such drive
  EXPECT_FALSE(prefix.ToHostPath(u"\\\\server\\share"));
  EXPECT_FALSE(prefix.ToHostPath(u"relative\\path"));
  EXPECT_FALSE(prefix.ToHostPath(u""));
}

TEST_F(WinePrefixTest, FindsTheLocalAppDataFolderInOrder) {
  const WinePrefix prefix(dir.path());
  test::FakeEnvironment env;
  env.vars["USER"] = "kim";
  // Nothing in the registry: the prefix's own user folder, found as Wine finds it, without
  // regard to case.
  EXPECT_EQ(prefix.LocalAppData(env), dir.path() / "drive_c" / "users" / "kim" / "AppData" / "Local");
  // Once the folder exists in lower case, its spelling on disk replaces the default
  // "AppData/Local".
  fs::create_directories(dir.path() / "drive_c" / "users" / "kim" / "appdata" / "local");
  EXPECT_EQ(prefix.LocalAppData(env), dir.path() / "drive_c" / "users" / "kim" / "appdata" / "local");

  // The registry value now wins over the user folder that still exists. Elsewhere is never
  // created, so the result need not exist.
  WriteUserHive(
      "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1\n"
      "\"Local AppData\"=\"C:\\\\Program Files\\\\Elsewhere\"\n");
  EXPECT_EQ(prefix.LocalAppData(env), fs::canonical(dir.path() / "drive_c" / "Program Files") / "Elsewhere");

  // An absolute host path is taken as it stands here, while ToHostPath reads a leading slash as
  // the root of the current drive. The registry value is still there and loses to the variable.
  env.vars["LOCALAPPDATA"] = "/srv/appdata";
  EXPECT_EQ(prefix.LocalAppData(env), fs::path("/srv/appdata"));
  env.vars["LOCALAPPDATA"] = "C:\\Program Files";
  EXPECT_EQ(prefix.LocalAppData(env), fs::canonical(dir.path() / "drive_c" / "Program Files"));
  // A variable that is too long fails the call; it does not fall back to the registry value
  // written above.
  env.vars["LOCALAPPDATA"] = std::string(260, 'a');  // longer than the variable may be
  EXPECT_FALSE(prefix.LocalAppData(env));
}

TEST_F(WinePrefixTest, ReadsTheWindowsVersionWhereWineReadsIt) {
  const WinePrefix prefix(dir.path());
  EXPECT_EQ(prefix.WindowsMajorVersion(), 10);  // says nothing

  ASSERT_TRUE(tools::WriteHive(dir.path() / "system.reg", "\\\\Machine",
                               "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion] 1\n\"CurrentVersion\"=\"5.1\"\n"));
  EXPECT_EQ(prefix.WindowsMajorVersion(), 5);
  // CurrentVersion alone would give 6, but dword 0000000a is 10 and takes precedence.
  ASSERT_TRUE(tools::WriteHive(dir.path() / "system.reg", "\\\\Machine",
                               "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion] 1\n\"CurrentVersion\"=\"6.3\"\n"
                               "\"CurrentMajorVersionNumber\"=dword:0000000a\n"));
  EXPECT_EQ(prefix.WindowsMajorVersion(), 10);

  WriteUserHive("[Software\\\\Wine] 1\n\"Version\"=\"winxp\"\n");  // the user's choice wins
  EXPECT_EQ(prefix.WindowsMajorVersion(), 5);
  // An unknown name is passed over, and the answer is again the 10 that system.reg still holds.
  WriteUserHive("[Software\\\\Wine] 1\n\"Version\"=\"nonsense\"\n");
  EXPECT_EQ(prefix.WindowsMajorVersion(), 10);
}

TEST(WineVersionNames, MapToMajorVersions) {
  EXPECT_EQ(MajorVersionFromWineName(u"win10"), 10);
  EXPECT_EQ(MajorVersionFromWineName(u"WIN7"), 6);
  EXPECT_EQ(MajorVersionFromWineName(u"vista"), 6);
  EXPECT_EQ(MajorVersionFromWineName(u"winxp"), 5);
  EXPECT_EQ(MajorVersionFromWineName(u"win2k"), 5);
  EXPECT_EQ(MajorVersionFromWineName(u"win98"), 4);
  EXPECT_FALSE(MajorVersionFromWineName(u"win"));
}

TEST(WinePrefixLocation, ComesFromTheEnvironment) {
  test::FakeEnvironment env;
  env.vars["HOME"] = "/home/kim";
  EXPECT_EQ(WinePrefix::FromEnvironment(env).Dir(), fs::path("/home/kim/.wine"));
  // HOME is still set, so this also shows that WINEPREFIX comes first and is used without ".wine"
  // added.
  env.vars["WINEPREFIX"] = "/opt/prefix";
  EXPECT_EQ(WinePrefix::FromEnvironment(env).Dir(), fs::path("/opt/prefix"));
}

}  // namespace
}  // namespace rf
