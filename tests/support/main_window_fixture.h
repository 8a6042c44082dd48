/*
 * Sets up the stored settings and folders first, then the window over the scripted services, and
 * last a wait for the account dialog. A test runs the window itself; the wait then confirms that
 * dialog from the event loop. Answers go in through messages_, shell_ and dialogs_, and what the
 * window asked for is read back from the same objects.
 */
#pragma once
// The main window over a messenger held in memory whose last user, "demo", has an account; the
// account dialog of start-up is confirmed with the prefilled id. For the window-logic tests of
// both back ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "session/app_state.h"
#include "support/fake_environment.h"
#include "support/fake_host_system.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_message_box.h"
#include "support/scripted_shell.h"
#include "support/temp_dir.h"
#include "support/when_shown.h"
#include "ui/runeface_dlg.h"
#include "ui/user_dlg.h"

namespace rf::test {

class MainWindowFixture : public ::testing::Test {
 protected:
  static constexpr std::u16string_view kConfigurationKey = u"Software\\SK Communications\\Messenger\\Configuration";
  static constexpr std::u16string_view kSettingsKey = u"Software\\SK Communications\\Messenger\\Settings";
  static constexpr const char* kDemoAccount = "4d3c2b1a09f8e7d6c5b4a39281706f5e";

  // Works because dir_ is declared ahead of system_: the folder exists when its path is taken.
  MainWindowFixture() : system_(dir_.path()) {
    system_.SetString(kConfigurationKey, u"Nateon Path", u"C:\\Program Files\\NATEON");
    system_.SetString(kSettingsKey, u"User ID", u"demo");
    std::filesystem::create_directories(Account() / "demo");
    std::filesystem::create_directories(Emoticons());
    state_.ProgramFolder = dir_.path() / "program";
    std::filesystem::create_directories(state_.ProgramFolder);
    window_ = std::make_unique<CRunefaceDlg>(MainWindowServices{state_, messages_, shell_, nullptr, &dialogs_});
    // Set before any test runs the window, since a modal loop would hold up code after it. The
    // test fails if no CUserDlg comes to the front within kShownDeadline.
    WhenFront<CUserDlg>([](CUserDlg& dialog) { dialog.SendCommand(IDOK); });
  }

  std::filesystem::path Account() const { return dir_.path() / "SK Communications" / "NATEON" / kDemoAccount; }
  std::filesystem::path Emoticons() const { return Account() / "Emoticons"; }
  FontState& Font() const { return window_->Glyphs()->font; }

  TempDir dir_;
  FakeHostSystem system_;
  FakeEnvironment env_;
  AppState state_{system_, env_};
  ScriptedMessageBox messages_;
  ScriptedShell shell_;
  ScriptedDialogs dialogs_;
  // Declared last, so destroyed first, while the services handed to it still exist.
  std::unique_ptr<CRunefaceDlg> window_;
};

}  // namespace rf::test
