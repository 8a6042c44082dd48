// The windows' logic against the dialog layer alone, so that it runs on both back ends: Qt
// offscreen on Linux, the system's dialogs under Wine. The status bar's parts, and the account
// dialog prefilling the last user, selected, and confirming an id it finds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dialog/desktop_application.h"
#include "platform/dialog/dialog.h"
#include "res/resource_ids.h"
#include "res/dialog_templates.h"
#include "session/app_state.h"
#include "support/fake_environment.h"
#include "support/fake_host_system.h"
#include "support/scripted_message_box.h"
#include "support/temp_dir.h"
#include "support/when_shown.h"
#include "ui/rf_status_bar_ctrl.h"
#include "ui/user_dlg.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

constexpr std::u16string_view kSettingsKey = u"Software\\SK Communications\\Messenger\\Settings";
constexpr const char* kDemoAccount = "4d3c2b1a09f8e7d6c5b4a39281706f5e";

// The system's status bar leaves its border between two parts (SB_GETBORDERS: 2 pixels at 96 dots
// per inch) inside the rectangle of the later one; the Qt bar has none.
#if defined(_WIN32)
constexpr int kPartBorder = 2;
#else
constexpr int kPartBorder = 0;
#endif

// Every control that Tab reaches, in every window, has a name that a screen reader can read: its
// own text, the label before it or the name its template gives it. The main window's controls
// that no text names say what they are for.
TEST(AccessibleNames, EveryControlThatTabReachesHasOne) {
  int reached = 0;
  for (const dlg::DialogTemplate& layout : res::DialogTemplates()) {
    SCOPED_TRACE(layout.id);
    CDialog dialog(layout);
    dialog.CreateModeless();
    for (const dlg::ControlTemplate& control : layout.controls) {
      if (control.id == dlg::kNoId || !dialog.IsDlgItemTabStop(control.id)) continue;
      SCOPED_TRACE(control.id);
      ++reached;
      EXPECT_FALSE(dialog.GetDlgItemAccessibleName(control.id).empty());
    }
  }
  EXPECT_GT(reached, 20);  // the windows were built and their controls looked at

  struct Named {
    int id;
    std::u16string_view name;
  };
  const Named named[] = {
      {res::IDC_BOLD, u"굵게"},
      {res::IDC_ITALIC, u"기울임"},
      {res::IDC_FONT_SIZE, u"크기"},
      {res::IDC_COLOUR_SWATCH, u"글자 색상"},
      {res::IDC_LETTER_SPACING, u"글자간격"},
      {res::IDC_CHAR_WIDTH, u"글자폭"},
      {res::IDC_PREVIEW_TEXT, u"미리보기 글"},
      {res::IDC_SHOW_PREVIEW, u"보기(S)"},
  };
  CDialog main(res::DialogTemplateOf(res::IDD_RUNEFACE_DIALOG));
  main.CreateModeless();
  main.SetDlgItemText(res::IDC_FACE_NAME, u"굴림");  // a label the size list is not named by
  for (const Named& n : named) {
    SCOPED_TRACE(n.id);
    EXPECT_EQ(main.GetDlgItemAccessibleName(n.id), n.name);
  }
}

// A messenger with the account "demo", whose last user was "demo".
class AccountDialogTest : public ::testing::Test {
 protected:
  AccountDialogTest() : system_(dir_.path()) {
    fs::create_directories(Accounts() / kDemoAccount / "demo");
    fs::create_directories(Accounts() / kDemoAccount / "Emoticons");
    system_.SetString(kSettingsKey, u"User ID", u"demo");
  }

  fs::path Accounts() const { return dir_.path() / "SK Communications" / "NATEON"; }

  test::TempDir dir_;
  test::FakeHostSystem system_;
  test::FakeEnvironment env_;
  AppState state_{system_, env_};
  test::ScriptedMessageBox messages_;
};

TEST(StatusBar, PartsOnA400PixelBar) {
  // Any window will do as the bar's host; its client area is made 400 x 300.
  CDialog window(res::DialogTemplateOf(res::IDD_USER));
  window.CreateModeless();
  window.SetClientSize(400, 300);
  CRFStatusBarCtrl bar;
  ASSERT_TRUE(bar.Create(window, res::IDC_STATUS_BAR));
  const gdi::RECT placed = window.GetDlgItemRect(res::IDC_STATUS_BAR);
  EXPECT_EQ(placed.left, 0);
  EXPECT_EQ(placed.right, 400);
  EXPECT_EQ(placed.bottom, 300);
  bar.SetText(0, u"alice");  // before the layout, as the account dialog does
  bar.SetupParts(res::IDC_STATUS_PROGRESS);
  EXPECT_EQ(bar.GetParts(), 3);
  EXPECT_EQ(bar.GetRect(0).left, 0);
  EXPECT_EQ(bar.GetRect(0).right, 240);
  EXPECT_EQ(bar.GetRect(1).left, 240 + kPartBorder);
  EXPECT_EQ(bar.GetRect(1).right, 300);
  EXPECT_EQ(bar.GetRect(2).left, 300 + kPartBorder);
  EXPECT_EQ(bar.GetRect(2).right, 400);
  EXPECT_EQ(window.GetDlgItemRect(res::IDC_STATUS_PROGRESS), bar.GetRect(2));
  EXPECT_EQ(bar.GetText(0), u"alice");
  EXPECT_EQ(bar.Progress().GetLower(), 0);
  EXPECT_EQ(bar.Progress().GetUpper(), 100);
  EXPECT_EQ(bar.Progress().GetPos(), 0);
  bar.StepIt();
  bar.StepIt();
  EXPECT_EQ(bar.Progress().GetPos(), 20);
  // Past the end of its range the system's bar starts again from the start.
  bar.Progress().SetPos(95);
  bar.StepIt();
  EXPECT_EQ(bar.Progress().GetPos(), 5);
}

// The box holds the messenger's last user only when asked to, and only when that is a plain string.
TEST_F(AccountDialogTest, PrefillsTheLastUserOnlyWhenAsked) {
  struct Case {
    const char* name;
    bool prefill;
    bool expandableValue;  // "User ID" rewritten as REG_EXPAND_SZ
    std::u16string_view shown;
  };
  for (const Case& c : {Case{"asked", true, false, u"demo"}, Case{"not asked", false, false, u""},
                        Case{"asked, not a plain string", true, true, u""}}) {
    SCOPED_TRACE(c.name);
    system_.SetString(kSettingsKey, u"User ID", u"demo", c.expandableValue ? REG_EXPAND_SZ : REG_SZ);
    CUserDlg dialog(state_, messages_, nullptr);
    dialog.PrefillLastUser = c.prefill;
    dialog.CreateModeless();
    EXPECT_EQ(dialog.GetDlgItemText(res::IDC_USER_ID), c.shown);
  }
}

// The prefilled id opens selected, with the focus in its box: what the user types replaces it.
TEST_F(AccountDialogTest, OpensWithThePrefilledIdSelected) {
  CUserDlg dialog(state_, messages_, nullptr);
  dialog.PrefillLastUser = true;
  test::RunWhileShown(dialog, [&] {
    EXPECT_EQ(dialog.GetDlgItemText(res::IDC_USER_ID), u"demo");
    EXPECT_EQ(dialog.GetDlgItemSelection(res::IDC_USER_ID), (TextSelection{0, 4}));
  });
}

// OK with an id typed into the box: refused with a warning, or the account's folder found, the
// id (its first 62 characters, as typed) shown in the status bar and the dialog ended.
TEST_F(AccountDialogTest, ConfirmsAnIdItFinds) {
  const std::u16string id62(62, u'x');
  struct Case {
    const char* name;
    std::u16string typed;
    std::u16string warning;     // empty: none
    std::string accountFolder;  // under the accounts' folder; empty: none found
    std::u16string userId;
  };
  const Case cases[] = {
      {"empty", u"", u"아이디를 입력해주세요.", "", u""},
      {"unknown", u"nobody", u"아이디를 찾을수 없거나 네이트온에 한번도 로그인을 하지 않으셨습니다.", "", u"nobody"},
      {"in another case", u"DeMo", u"", kDemoAccount, u"DeMo"},
      {"longer than 62", id62 + u"yz", u"", std::string(32, '7'), id62},
  };
  // A folder named after the 62 characters, in an account folder of its own.
  fs::create_directories(Accounts() / std::string(32, '7') / std::string(62, 'x'));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state_.EmoticonFolder.clear();
    messages_.shown.clear();
    CDialog window(res::DialogTemplateOf(res::IDD_USER));
    window.CreateModeless();
    CRFStatusBarCtrl bar;
    ASSERT_TRUE(bar.Create(window, res::IDC_STATUS_BAR));
    CUserDlg dialog(state_, messages_, &bar);
    bool chosen = false;
    dialog.AccountChosen = [&] { chosen = true; };
    dialog.CreateModeless();
    dialog.SetDlgItemText(res::IDC_USER_ID, c.typed);
    dialog.SendCommand(IDOK);

    EXPECT_EQ(dialog.UserId, c.userId);
    const bool found = !c.accountFolder.empty();
    EXPECT_EQ(dialog.HasEnded(), found);
    EXPECT_EQ(chosen, found);
    if (found) {
      EXPECT_TRUE(messages_.shown.empty());
      EXPECT_EQ(state_.EmoticonFolder, Accounts() / c.accountFolder / "Emoticons");
      EXPECT_EQ(bar.GetText(0), c.userId);
    } else {
      ASSERT_EQ(messages_.shown.size(), std::size_t{1});
      EXPECT_EQ(messages_.shown[0].text, c.warning);
      EXPECT_EQ(messages_.shown[0].flags, unsigned{MB_ICONWARNING});
      EXPECT_TRUE(state_.EmoticonFolder.empty());
      EXPECT_EQ(bar.GetText(0), u"");
    }
  }
}

}  // namespace
}  // namespace rf

// The windowing system runs for every test, as it does for the program.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  rf::DesktopApplication desktop(argc, argv);
  return RUN_ALL_TESTS();
}
