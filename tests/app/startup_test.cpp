/*
 * Runs CRunefaceApp::InitInstance with a scripted message box and a callback in place of the main
 * window. Start builds a new app over the fixture's prefix and reports whether the callback was
 * reached; the app outlives the call so that tests can look at its state. The tests vary the
 * registry hive and the folder that passes for the program's own.
 */
#include "app/runeface_app.h"

#include <gtest/gtest.h>

#include "support/prefix_fixture.h"
#include "support/scripted_message_box.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

const fs::path kBinFolder = RUNEFACE_BIN_DIR;

class StartupTest : public test::PrefixFixture {
 protected:
  // Starts the program as if its executable lived in `folder`; reports whether the main
  // window ran.
  bool Start(const fs::path& folder) {
    app = std::make_unique<CRunefaceApp>(*prefix, env, messages);
    bool ran = false;
    // The callback holds a reference to the local ran, so it must not be called once Start has
    // returned.
    app->RunMainWindow = [&](CRunefaceApp& a) {
      ran = true;
      programFolderWhileRunning = a.ProgramFolder;
    };
    // False is expected even when the window ran, as in an MFC dialog program that ends without
    // entering the message loop; ran is what tells the outcomes apart.
    EXPECT_FALSE(app->InitInstance(folder / "runeface"));
    return ran;
  }

  test::ScriptedMessageBox messages;
  std::unique_ptr<CRunefaceApp> app;
  fs::path programFolderWhileRunning;
};

TEST_F(StartupTest, RunsTheMainWindowWhenTheMessengerAndTheModuleAreThere) {
  EXPECT_TRUE(Start(kBinFolder));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(app->T2EmbedModule.has_value());
  EXPECT_FALSE(app->MessengerBinFolder.empty());
  EXPECT_EQ(programFolderWhileRunning.native().back(), '/');
  // Joined as strings, not with the path operator, which would hide a missing slash at the end.
  EXPECT_EQ(fs::path(programFolderWhileRunning.native() + "runeface"), kBinFolder / "runeface");
  EXPECT_EQ(app->MainDialog, nullptr);
}

TEST_F(StartupTest, WithoutTheMessengerItSaysSoAndLoadsNothing) {
  WriteUserHive(
      "[Software\\\\SK Communications\\\\Messenger\\\\Configuration] 1\n"
      "\"Nateon Path\"=str(2):\"C:\\\\Program Files\\\\NATEON\"\n");
  EXPECT_FALSE(Start(kBinFolder));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, u"네이트온이 설치되어 있지 않습니다.");
  EXPECT_EQ(messages.shown[0].flags, MB_ICONWARNING | MB_OK);
  EXPECT_FALSE(app->T2EmbedModule.has_value());
}

TEST_F(StartupTest, WithoutTheEmbeddedFontModuleItSaysSo) {
  const fs::path empty = dir.path() / "empty";
  fs::create_directories(empty);
  EXPECT_FALSE(Start(empty));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, u"t2embed.dll 이 없습니다.");
  EXPECT_EQ(messages.shown[0].flags, MB_ICONWARNING | MB_OK);
}

TEST_F(StartupTest, APrivateCopyOfTheModuleIsPreferred) {
  const fs::path folder = dir.path() / "program";
  fs::create_directories(folder);
  // Both names are present, so the loader has a real choice, and the fixture module under the
  // private name can be told from the other by its symbols.
  fs::copy_file(kBinFolder / "libfixture_module.so", folder / "_t2embed.so");
  fs::copy_file(kBinFolder / "t2embed.so", folder / "t2embed.so");
  EXPECT_TRUE(Start(folder));
  ASSERT_TRUE(app->T2EmbedModule.has_value());
  EXPECT_NE(app->T2EmbedModule->Find("RunefaceFixtureModuleTag"), nullptr);
  // The tag found and this function absent together show which copy was loaded.
  EXPECT_EQ(app->T2EmbedModule->Find("TTLoadEmbeddedFont"), nullptr);
}

}  // namespace
}  // namespace rf
