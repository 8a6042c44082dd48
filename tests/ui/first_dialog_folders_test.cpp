// Where the first file dialogs open: the program's folder when it is the user's own, else the
// user's folders; and the user's folders and rights as the system tells them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/user_folders.h"
#include "support/fake_environment.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "ui/first_dialog_folders.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace rf {
namespace {

namespace fs = std::filesystem;

// The four rows follow the order of choice. The program's folder wins whenever it is the user's,
// even with a fonts folder known. Otherwise font files go to the fonts folder, then home, then the
// program's folder, and other files to home, then the program's folder.
TEST(FirstDialogFolders, TheProgramsFolderOnlyWhenItIsTheUsers) {
  const fs::path program = "/opt/runeface/";
  const UserFolders withFonts{"/home/kim", "/home/kim/.local/share/fonts"};
  const UserFolders withoutFonts{"/home/kim", {}};
  struct Case {
    const char* name;
    bool programFolderIsUsers;
    UserFolders user;
    fs::path fontFiles, otherFiles;
  };
  const Case cases[] = {
      {"the user's own", true, withFonts, program, program},
      {"a system folder", false, withFonts, withFonts.fonts, withFonts.home},
      {"a system folder, no fonts folder", false, withoutFonts, withoutFonts.home, withoutFonts.home},
      {"a system folder, no known home", false, UserFolders{}, program, program},
  };
  for (const Case& c : cases) {
    const FirstDialogFolders folders = ChooseFirstDialogFolders(program, c.programFolderIsUsers, c.user);
    EXPECT_EQ(folders.fontFiles, c.fontFiles) << c.name;
    EXPECT_EQ(folders.otherFiles, c.otherFiles) << c.name;
  }
}

// Each check asks CurrentUserFolders again after one change to the variables or to the disk, so
// the steps build on each other and cannot be reordered.
TEST(UserFolders, HomeAndTheUsersOwnFontsFolder) {
  test::TempDir dir;
  const fs::path home = dir.path() / "home";
  fs::create_directories(home);
  test::FakeEnvironment env;
#if defined(_WIN32)
  env.vars["USERPROFILE"] = home.string();
  env.vars["LOCALAPPDATA"] = (home / "AppData" / "Local").string();
  const fs::path fonts = home / "AppData" / "Local" / "Microsoft" / "Windows" / "Fonts";
#else
  env.vars["HOME"] = home.string();
  const fs::path fonts = home / ".local" / "share" / "fonts";
#endif
  EXPECT_EQ(CurrentUserFolders(env).home, home);
  EXPECT_EQ(CurrentUserFolders(env).fonts, fs::path()) << "no fonts folder yet";
  fs::create_directories(fonts);
  EXPECT_EQ(CurrentUserFolders(env).fonts, fonts);
#if !defined(_WIN32)
  // XDG_DATA_HOME moves it, unless it is relative; the older ~/.fonts is taken when it is the only one.
  fs::create_directories(dir.path() / "data" / "fonts");
  env.vars["XDG_DATA_HOME"] = (dir.path() / "data").string();
  EXPECT_EQ(CurrentUserFolders(env).fonts, dir.path() / "data" / "fonts");
  env.vars["XDG_DATA_HOME"] = "data";
  EXPECT_EQ(CurrentUserFolders(env).fonts, fonts);
  // The folder is empty, so fs::remove can delete it. It has to go for ~/.fonts to be the only
  // one; the relative XDG_DATA_HOME set above is still in place and still ignored.
  fs::remove(fonts);
  fs::create_directories(home / ".fonts");
  EXPECT_EQ(CurrentUserFolders(env).fonts, home / ".fonts");
  env.vars["HOME"] = (dir.path() / "missing").string();
#else
  env.vars["USERPROFILE"] = (dir.path() / "missing").string();
#endif
  EXPECT_EQ(CurrentUserFolders(env).home, fs::path()) << "a home that is no folder is none";
  EXPECT_EQ(CurrentUserFolders(test::FakeEnvironment{}).home, fs::path());
}

TEST(UserFolders, WhetherTheUserMayWriteInAFolder) {
  test::TempDir dir;
  test::WriteBytes(dir.path() / "a-file", "x");
  EXPECT_TRUE(UserMayWriteIn(dir.path()));
  EXPECT_FALSE(UserMayWriteIn(dir.path() / "missing"));
  EXPECT_FALSE(UserMayWriteIn(dir.path() / "a-file"));
#if !defined(_WIN32)
  // Permission bits do not bind the superuser, so the check below would fail for root. The skip
  // leaves the test here, after the checks that hold for every user.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write anywhere";
  const fs::path system = dir.path() / "system";
  fs::create_directories(system);
  // Read and execute let the owner list and enter the folder, but without write no file can be
  // made in it.
  fs::permissions(system, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(UserMayWriteIn(system));
  // The check above is an EXPECT, so even when it fails this line runs and the folder is not left
  // read-only.
  fs::permissions(system, fs::perms::owner_all);
#endif
}

}  // namespace
}  // namespace rf
