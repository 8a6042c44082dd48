// The main window's logic against the dialog layer alone, on both back ends: the smoothing list,
// Apply and Remove asking first, the web pages, the subset editor and the About box.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "font/fallback_face.h"
#include "imaging/preview_strip.h"
#include "platform/dialog/combo_box.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/notify_codes.h"
#include "platform/text.h"
#include "res/resource_ids.h"
#include "session/app_state.h"
#include "subset/default_subset.h"
#include "subset/subset_file.h"
#include "support/fake_environment.h"
#include "support/fake_host_system.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_message_box.h"
#include "support/scripted_shell.h"
#include "support/temp_dir.h"
#include "support/main_window_fixture.h"
#include "support/when_shown.h"
#include "ui/about_dlg.h"
#include "ui/effects_dlg.h"
#include "ui/fallback_face_dlg.h"
#include "ui/runeface_dlg.h"
#include "ui/subset_dlg.h"
#include "ui/user_dlg.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

using MainWindowLogicTest = test::MainWindowFixture;

// Each row of the smoothing list sets its quality, and a font of that quality shows that row.
TEST_F(MainWindowLogicTest, EverySmoothingRowSetsItsQualityAndShowsForIt) {
  struct Row {
    int row;
    std::u16string_view text;
    int quality;
  };
  const Row rows[] = {{0, u"기본", 0}, {1, u"안함", 3}, {2, u"표준", 4}, {3, u"ClearType 1", 5}, {4, u"ClearType 2", 6}};
  test::RunWhileShown(*window_, [&] {
    CComboBox smoothing(*window_, res::IDC_SMOOTHING);
    ASSERT_EQ(smoothing.GetCount(), 5);
    for (const Row& r : rows) {
      SCOPED_TRACE(r.row);
      EXPECT_EQ(smoothing.GetLBText(r.row), r.text);
      // From another row first, so that the choice changes something.
      smoothing.SetCurSel(r.row == 0 ? 1 : 0);
      window_->SendCommand(res::IDC_SMOOTHING, CBN_SELENDOK);
      smoothing.SetCurSel(r.row);
      window_->SendCommand(res::IDC_SMOOTHING, CBN_SELENDOK);
      EXPECT_EQ(int{Font().LogFont().lfQuality}, r.quality);

      gdi::LOGFONTW other = Font().LogFont();  // a font of that quality made elsewhere
      other.lfQuality = static_cast<gdi::BYTE>(r.row == 0 ? 3 : 0);
      EXPECT_TRUE(Font().CreateFromLogFont(other, FontSourceKind::Installed, nullptr));
      other.lfQuality = static_cast<gdi::BYTE>(r.quality);
      EXPECT_TRUE(Font().CreateFromLogFont(other, FontSourceKind::Installed, nullptr));
      EXPECT_EQ(smoothing.GetCurSel(), r.row);
    }
    window_->SendCommand(IDOK);
  });
}

// The letter spacing and the character width show beside their spins as the font holds them,
// limits applied, after every step, size and 초기화.
TEST_F(MainWindowLogicTest, TheSpacingAndTheWidthShowBesideTheirSpins) {
  struct Step {
    const char* what;
    int control;  // a spin, the size list's row, or 초기화
    int delta;
    std::u16string_view spacing;
    std::u16string_view width;
  };
  const Step steps[] = {
      {"the start font", 0, 0, u"0", u"기본"},
      {"spacing up", res::IDC_LETTER_SPACING, 1, u"1", u"기본"},
      {"spacing down twice", res::IDC_LETTER_SPACING, -2, u"-1", u"기본"},
      {"spacing up to half the height", res::IDC_LETTER_SPACING, 9, u"6", u"기본"},
      {"width: half the height, then a step", res::IDC_CHAR_WIDTH, 1, u"6", u"5"},
      {"width down", res::IDC_CHAR_WIDTH, -3, u"6", u"8"},
      {"width up to its least", res::IDC_CHAR_WIDTH, 10, u"6", u"1"},
      {"size 10 cuts the spacing", res::IDC_FONT_SIZE, 10 - 5, u"5", u"1"},
      {"초기화", res::IDC_RESET_FONT, 0, u"0", u"기본"},
  };
  test::RunWhileShown(*window_, [&] {
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      if (step.control == res::IDC_FONT_SIZE) {
        CComboBox(*window_, res::IDC_FONT_SIZE).SetCurSel(step.delta);
        window_->SendCommand(res::IDC_FONT_SIZE, CBN_SELENDOK);
      } else if (step.control == res::IDC_RESET_FONT) {
        window_->SendCommand(res::IDC_RESET_FONT);
      } else if (step.control != 0) {
        for (int i = 0; i < std::abs(step.delta); ++i) window_->SendNotify(step.control, UDN_DELTAPOS, step.delta > 0 ? 1 : -1);
      }
      EXPECT_EQ(window_->GetDlgItemText(res::IDC_LETTER_SPACING_VALUE), step.spacing);
      EXPECT_EQ(window_->GetDlgItemText(res::IDC_CHAR_WIDTH_VALUE), step.width);
      EXPECT_EQ(Font().LetterSpacing(), std::stoi(std::string(step.spacing.begin(), step.spacing.end())));
    }
    window_->SendCommand(IDOK);
  });
}

// The preview text opens from its start, however narrow its box: "그" is not scrolled away.
TEST_F(MainWindowLogicTest, ThePreviewTextOpensAtItsStart) {
  test::RunWhileShown(*window_, [this] {
    EXPECT_EQ(window_->GetDlgItemText(res::IDC_PREVIEW_TEXT), kDefaultPreviewText);
    EXPECT_EQ(window_->GetDlgItemSelection(res::IDC_PREVIEW_TEXT), (TextSelection{0, 0}));
    window_->SendCommand(IDOK);
  });
}

TEST_F(MainWindowLogicTest, ApplyAndRemoveAskFirst) {
  test::RunWhileShown(*window_, [this] {
    // A small subset keeps the test quick.
    window_->Glyphs()->Set()->BuildSubset(u"가나/");
    window_->SendCommand(res::IDC_APPLY);  // answered No
    EXPECT_TRUE(!fs::exists(CataloguePath(Emoticons())) ||
                test::ReadUtf16Le(CataloguePath(Emoticons())).find(u"_QV!") == std::u16string::npos);
    messages_.Answer(IDYES);
    window_->SendCommand(res::IDC_APPLY);
    EXPECT_EQ(window_->StatusBar()->GetText(1), u"준비");
    EXPECT_EQ(window_->StatusBar()->Progress().GetPos(), 0);
    messages_.Answer(IDYES);
    window_->SendCommand(res::IDC_REMOVE);
    window_->SendCommand(IDOK);
  });
  ASSERT_EQ(messages_.shown.size(), std::size_t{5});
  EXPECT_EQ(messages_.shown[0].text, u"현재 글꼴을 적용 하시겠습니까?");
  EXPECT_EQ(messages_.shown[0].flags, unsigned{MB_YESNO | MB_ICONQUESTION});
  EXPECT_EQ(messages_.shown[2].text, u"2개가 적용되었습니다.");
  EXPECT_EQ(messages_.shown[3].text, u"이모티콘 글꼴을 삭제하시겠습니까?");
  EXPECT_EQ(messages_.shown[4].text, u"삭제 완료");
}

TEST_F(MainWindowLogicTest, WebPagesOpenThroughTheDesktop) {
  test::RunWhileShown(*window_, [this] {
    window_->SendCommand(res::ID_HELP_HOMEPAGE);
    ASSERT_EQ(shell_.runs.size(), std::size_t{1});
    EXPECT_TRUE(shell_.runs[0].starts_with(u"iexplore.exe "));
    EXPECT_EQ(shell_.opened.size(), std::size_t{1});
    EXPECT_TRUE(messages_.shown.empty());
    shell_.openSucceeds = false;
    window_->SendCommand(res::ID_HELP_ONLINE);
    EXPECT_TRUE(shell_.opened.back().ends_with(u"/runeface/help.php"));
    ASSERT_EQ(messages_.shown.size(), std::size_t{1});
    EXPECT_EQ(messages_.shown[0].text, u"홈페이지를 열수 없습니다.");
    EXPECT_EQ(messages_.shown[0].flags, unsigned{MB_ICONERROR | MB_OK});
    window_->SendCommand(IDOK);
  });
}

TEST_F(MainWindowLogicTest, TheSubsetEditorConfirmsResetsAndLoads) {
  const fs::path small = dir_.path() / "small.txt";
  test::WriteBytes(small, test::Utf16Le(u"가나\r\n다  \r\n"));
  const fs::path large = dir_.path() / "large.txt";
  test::WriteBytes(large, std::string(8193, 'a'));
  const fs::path notText = dir_.path() / "not-text.txt";
  test::WriteBytes(notText, std::string("\0abc", 4));
  test::RunWhileShown(*window_, [this, small, large, notText] {
    EmoticonSet& set = *window_->Glyphs()->Set();
    {
      CSubsetDlg editor(set, dialogs_, messages_, state_.ProgramFolder, window_.get());
      editor.CreateModeless();
      EXPECT_EQ(editor.EditorText(), DefaultSubset);
      editor.SetEditorText(u"");
      editor.SendCommand(IDOK);
      EXPECT_FALSE(editor.HasEnded());
      EXPECT_EQ(messages_.shown.back().text, u"서브셋은 한글자 이상이여야 합니다.");
      EXPECT_EQ(messages_.shown.back().flags, unsigned{MB_OK});

      dialogs_.files.push_back(small);
      editor.SendCommand(res::IDC_SUBSET_LOAD);
      EXPECT_EQ(editor.EditorText(), u"가나\r\n다");
      dialogs_.files.push_back(large);  // 8,193 bytes: asked first, answered No
      editor.SendCommand(res::IDC_SUBSET_LOAD);
      EXPECT_EQ(messages_.shown.back().text, u"파일의 크기가 커서 성능이 저하될수 있습니다. 계속 하시겠습니까?");
      EXPECT_EQ(editor.EditorText(), u"가나\r\n다");
      dialogs_.files.push_back(notText);  // refused, and told why
      editor.SendCommand(res::IDC_SUBSET_LOAD);
      EXPECT_EQ(messages_.shown.back().text, SubsetFileMessage(notText, SubsetFileProblem::NotText));
      EXPECT_EQ(messages_.shown.back().flags, unsigned{MB_ICONWARNING | MB_OK});
      EXPECT_EQ(editor.EditorText(), u"가나\r\n다");
      editor.SendCommand(res::IDC_SUBSET_RESET);  // No
      EXPECT_EQ(editor.EditorText(), u"가나\r\n다");
      editor.SendCommand(IDOK);
      EXPECT_TRUE(editor.HasEnded());
    }
    EXPECT_EQ(set.Subset(), u"가나\r\n다");
    EXPECT_EQ(set.Colours().size(), std::size_t{3});
    {
      CSubsetDlg editor(set, dialogs_, messages_, state_.ProgramFolder, window_.get());
      editor.CreateModeless();
      EXPECT_EQ(editor.EditorText(), u"가나\r\n다");  // as confirmed, line break included
      messages_.Answer(IDYES);
      editor.SendCommand(res::IDC_SUBSET_RESET);
      EXPECT_EQ(editor.EditorText(), DefaultSubset);
      editor.SetEditorText(u"   ");
      editor.SendCommand(IDOK);
      EXPECT_TRUE(editor.HasEnded());
    }
    EXPECT_TRUE(set.Colours().empty());
    window_->SendCommand(IDOK);
  });
  ASSERT_EQ(dialogs_.openedIn.size(), std::size_t{3});
  EXPECT_EQ(dialogs_.openedIn[1], state_.ProgramFolder);  // every time
}

// The editor gives back every character it was given: a no-break space, the line and paragraph
// separators and a tab are characters of the subset, not blanks or line breaks.
TEST_F(MainWindowLogicTest, TheSubsetEditorKeepsEveryCharacter) {
  const std::u16string text = u"가\u00A0나\u2028다\u2029라\r\n\t마\u2029\u2029";
  test::RunWhileShown(*window_, [this, &text] {
    EmoticonSet& set = *window_->Glyphs()->Set();
    CSubsetDlg editor(set, dialogs_, messages_, state_.ProgramFolder, window_.get());
    editor.CreateModeless();
    editor.SetEditorText(text);
    EXPECT_EQ(editor.EditorText(), text);
    editor.SendCommand(IDOK);
    EXPECT_TRUE(editor.HasEnded());
    window_->SendCommand(IDOK);
  });
  EXPECT_EQ(window_->Glyphs()->Set()->Subset(), text);
}

// A program in a folder that is not the user's (installed in a system folder) opens its first
// file dialogs in the user's folders: font files in the user's fonts folder, subsets at home.
TEST_F(MainWindowLogicTest, FileDialogsStartInTheUsersFoldersWhenTheProgramsFolderIsNotTheirs) {
  state_.ProgramFolder = dir_.path() / "system" / "bin";  // no folder the user may write in
  const fs::path home = dir_.path() / "home";
#if defined(_WIN32)
  env_.vars["USERPROFILE"] = home.string();
  env_.vars["LOCALAPPDATA"] = (home / "AppData" / "Local").string();
  const fs::path fonts = home / "AppData" / "Local" / "Microsoft" / "Windows" / "Fonts";
#else
  env_.vars["HOME"] = home.string();
  const fs::path fonts = home / ".local" / "share" / "fonts";
#endif
  fs::create_directories(fonts);
  test::RunWhileShown(*window_, [this] {
    window_->SendCommand(res::IDC_LOAD_FONT_FILE);  // cancelled
    test::WhenFront<CSubsetDlg>([](CSubsetDlg& editor) {
      editor.SendCommand(res::IDC_SUBSET_LOAD);  // cancelled
      editor.SendCommand(IDCANCEL);
    });
    window_->SendCommand(res::IDC_EDIT_SUBSET);
    window_->SendCommand(IDOK);
  });
  ASSERT_EQ(dialogs_.openedIn.size(), std::size_t{2});
  EXPECT_EQ(dialogs_.openedIn[0], fonts);
  EXPECT_EQ(dialogs_.openedIn[1], home);
}

// 옵션 → 효과 opens the effects dialog on the glyphs' effects: 확인 makes its choice theirs, 취소
// leaves them, its 초기화 shows no effect; the main window's 초기화 clears them with the style.
TEST_F(MainWindowLogicTest, TheEffectsDialogSetsTheOutlineAndTheShadow) {
  test::RunWhileShown(*window_, [this] {
    GlyphEffects& effects = window_->Glyphs()->effects;
    ASSERT_TRUE(effects.None());
    const auto choose = [this](int outline, int shadow, bool confirm) {
      test::WhenFront<CEffectsDlg>([=, this](CEffectsDlg& dialog) {
        CComboBox outlines(dialog, res::IDC_OUTLINE_WIDTH);
        ASSERT_EQ(outlines.GetCount(), 4);
        EXPECT_EQ(outlines.GetLBText(0), u"없음");
        EXPECT_EQ(outlines.GetLBText(3), u"3 px");
        outlines.SetCurSel(outline);
        CComboBox(dialog, res::IDC_SHADOW_WIDTH).SetCurSel(shadow);
        dialog.SendCommand(confirm ? IDOK : IDCANCEL);
      });
      window_->SendCommand(res::ID_OPTION_EFFECTS);
    };
    dialogs_.colours.push_back(0x000000FF);  // the outline's colour: red
    test::WhenFront<CEffectsDlg>([](CEffectsDlg& dialog) {
      dialog.SendCommand(res::IDC_OUTLINE_COLOUR);
      CComboBox(dialog, res::IDC_OUTLINE_WIDTH).SetCurSel(2);
      CComboBox(dialog, res::IDC_SHADOW_WIDTH).SetCurSel(3);
      const GlyphEffects shown = dialog.Shown();
      EXPECT_EQ(shown.outline, 2);
      EXPECT_EQ(shown.shadow, 3);
      EXPECT_EQ(shown.outlineColour, gdi::COLORREF{0x000000FF});
      dialog.SendCommand(res::IDC_EFFECTS_RESET);  // back to none, in the first colours
      EXPECT_TRUE(dialog.Shown() == NoEffects());
      CComboBox(dialog, res::IDC_OUTLINE_WIDTH).SetCurSel(1);
      dialog.SendCommand(IDOK);
    });
    window_->SendCommand(res::ID_OPTION_EFFECTS);
    EXPECT_EQ(effects.outline, 1);
    EXPECT_EQ(effects.shadow, 0);
    EXPECT_EQ(effects.outlineColour, kDefaultOutlineColour);
    EXPECT_EQ(dialogs_.colourStartedFrom.front(), kDefaultOutlineColour);

    choose(3, 2, false);  // 취소
    EXPECT_EQ(effects.outline, 1);
    EXPECT_EQ(effects.shadow, 0);
    choose(3, 2, true);
    EXPECT_EQ(effects.outline, 3);
    EXPECT_EQ(effects.shadow, 2);
    // The dialog opens on what the glyphs have.
    test::WhenFront<CEffectsDlg>([](CEffectsDlg& dialog) {
      EXPECT_EQ(CComboBox(dialog, res::IDC_OUTLINE_WIDTH).GetCurSel(), 3);
      EXPECT_EQ(CComboBox(dialog, res::IDC_SHADOW_WIDTH).GetCurSel(), 2);
      dialog.SendCommand(IDCANCEL);
    });
    window_->SendCommand(res::ID_OPTION_EFFECTS);

    window_->SendCommand(res::IDC_RESET_FONT);
    EXPECT_TRUE(effects.None());
    window_->SendCommand(IDOK);
  });
}

// 옵션 → 대체 글꼴 offers the default, 없음 and the faces, opens on the font's setting and sets it
// with 확인 alone; the font is made again with it, and 초기화 keeps it.
TEST_F(MainWindowLogicTest, TheFallbackFaceDialogSetsTheFontsFallbackFace) {
  test::RunWhileShown(*window_, [this] {
    ASSERT_TRUE(Font().CreateFromFaceName(u"DejaVu Sans", FontSourceKind::Installed, nullptr));
    const auto hangulFace = [this] { return FacesOf(window_->Glyphs()->Sources(), u"가").front(); };
    ASSERT_EQ(hangulFace(), gdi::UnitFace::Fallback);
    // Opens the dialog, checks the row shown, then picks `row` and ends with `end`.
    const auto choose = [this](std::u16string_view shown, std::u16string_view row, int end) {
      test::WhenFront<CFallbackFaceDlg>([=](CFallbackFaceDlg& dialog) {
        CComboBox list(dialog, res::IDC_FALLBACK_FACE);
        EXPECT_EQ(list.GetLBText(list.GetCurSel()), shown);
        int found = -1;
        for (int i = 0; i < list.GetCount(); ++i) {
          if (list.GetLBText(i) == row) found = i;
        }
        ASSERT_GE(found, 0) << Utf16ToUtf8(row);
        list.SetCurSel(found);
        dialog.SendCommand(end);
      });
      window_->SendCommand(res::ID_OPTION_FALLBACK_FACE);
    };
    test::WhenFront<CFallbackFaceDlg>([](CFallbackFaceDlg& dialog) {
      CComboBox list(dialog, res::IDC_FALLBACK_FACE);
      ASSERT_GT(list.GetCount(), 3);
      EXPECT_EQ(list.GetLBText(0), u"기본 (굴림)");
      EXPECT_EQ(list.GetLBText(1), u"없음");
      EXPECT_EQ(list.GetLBText(2), u"굴림");
      dialog.SendCommand(IDCANCEL);
    });
    window_->SendCommand(res::ID_OPTION_FALLBACK_FACE);

    choose(u"기본 (굴림)", u"없음", IDCANCEL);
    EXPECT_EQ(Font().FallbackFace(), u"");
    choose(u"기본 (굴림)", u"없음", IDOK);
    EXPECT_EQ(Font().FallbackFace(), kNoFallbackFace);
    EXPECT_EQ(hangulFace(), gdi::UnitFace::Missing);
    choose(u"없음", u"바탕", IDOK);
    EXPECT_EQ(Font().FallbackFace(), u"바탕");
    EXPECT_EQ(hangulFace(), gdi::UnitFace::Fallback);

    window_->SendCommand(res::IDC_RESET_FONT);
    EXPECT_EQ(Font().FallbackFace(), u"바탕");
    choose(u"바탕", u"기본 (굴림)", IDOK);
    EXPECT_EQ(Font().FallbackFace(), u"");
    window_->SendCommand(IDOK);
  });
}

// The preview as the window paints it, each paint noting the effects it drew with; what it shows
// is drawn off-screen from the same state.
class PreviewWatch {
 public:
  explicit PreviewWatch(CRunefaceDlg& window) : window_(window) {
    window_.SetDlgItemPaint(res::IDC_PREVIEW, [this](gdi::DeviceContext& dc, int width, int height) {
      painted.push_back(window_.Glyphs()->effects);
      return DrawPreviewControl(dc, width, height, window_.Glyphs()->Set(), window_.PreviewText(), window_.Glyphs()->Sources());
    });
  }
  std::vector<std::uint8_t> Image() const {
    const gdi::RECT rect = window_.GetDlgItemRect(res::IDC_PREVIEW);
    return PreviewControlImage(window_.Glyphs()->Set(), rect.right - rect.left, rect.bottom - rect.top, window_.PreviewText(),
                               window_.Glyphs()->Sources());
  }

  std::vector<GlyphEffects> painted;

 private:
  CRunefaceDlg& window_;
};

// Each change in the effects dialog is drawn in the preview while the dialog is open, with the
// dialog's values; every way of leaving it but 확인 gives the preview and the effects back as they
// were, and 확인 keeps the last change.
TEST_F(MainWindowLogicTest, ThePreviewFollowsTheEffectsDialogUntilItIsCancelled) {
  struct Change {
    const char* what;
    std::function<void(CEffectsDlg&, test::ScriptedDialogs&)> make;
  };
  const auto select = [](int id, int row) {
    return [=](CEffectsDlg& dialog, test::ScriptedDialogs&) {
      CComboBox(dialog, id).SetCurSel(row);
      dialog.SendCommand(id, CBN_SELENDOK);
    };
  };
  const auto colour = [](int id, gdi::COLORREF chosen) {
    return [=](CEffectsDlg& dialog, test::ScriptedDialogs& dialogs) {
      dialogs.colours.push_back(chosen);
      dialog.SendCommand(id);
    };
  };
  const std::vector<Change> changes = {
      {"a wider outline", select(res::IDC_OUTLINE_WIDTH, 3)},
      {"a shadow", select(res::IDC_SHADOW_WIDTH, 2)},
      {"the outline's colour", colour(res::IDC_OUTLINE_COLOUR, 0x000000FF)},
      {"the shadow's colour", colour(res::IDC_SHADOW_COLOUR, 0x0000FF00)},
      {"초기화", [](CEffectsDlg& dialog, test::ScriptedDialogs&) { dialog.SendCommand(res::IDC_EFFECTS_RESET); }},
      {"an outline again", select(res::IDC_OUTLINE_WIDTH, 2)},
  };
  struct Ending {
    const char* how;
    std::function<void(CEffectsDlg&)> end;
    bool kept;
  };
  const std::vector<Ending> endings = {
      {"취소 or Esc", [](CEffectsDlg& dialog) { dialog.SendCommand(IDCANCEL); }, false},
      {"the close box", [](CEffectsDlg& dialog) { dialog.EndDialog(IDCANCEL); }, false},
      {"확인", [](CEffectsDlg& dialog) { dialog.SendCommand(IDOK); }, true},
  };
  test::RunWhileShown(*window_, [&, this] {
    GlyphEffects& effects = window_->Glyphs()->effects;
    PreviewWatch preview(*window_);
    for (const Ending& ending : endings) {
      SCOPED_TRACE(ending.how);
      effects = NoEffects();
      effects.outline = 1;
      const GlyphEffects before = effects;
      window_->DrawPreview();
      const std::vector<std::uint8_t> imageBefore = preview.Image();
      ASSERT_FALSE(imageBefore.empty());
      GlyphEffects last;
      test::WhenFront<CEffectsDlg>([&, this](CEffectsDlg& dialog) {
        for (const Change& change : changes) {
          SCOPED_TRACE(change.what);
          const std::size_t paints = preview.painted.size();
          change.make(dialog, dialogs_);
          last = dialog.Shown();
          EXPECT_EQ(effects, last);
          // A failed check leaves the dialog open no longer than the rest of the changes.
          EXPECT_GT(preview.painted.size(), paints);
          if (preview.painted.size() > paints) {
            EXPECT_EQ(preview.painted.back(), last);
          }
          EXPECT_NE(preview.Image(), imageBefore);
        }
        ending.end(dialog);
      });
      window_->SendCommand(res::ID_OPTION_EFFECTS);
      const GlyphEffects expected = ending.kept ? last : before;
      EXPECT_EQ(effects, expected);
      ASSERT_FALSE(preview.painted.empty());
      EXPECT_EQ(preview.painted.back(), expected);
      EXPECT_EQ(preview.Image() == imageBefore, !ending.kept);
    }
    window_->SendCommand(IDOK);
  });
}

// The window menu's "정보(&A)..." opens the About box, whatever the system puts in the command's
// lowest four bits.
TEST_F(MainWindowLogicTest, TheWindowMenusAboutItemOpensTheAboutBox) {
  int shown = 0;
  test::RunWhileShown(*window_, [&] {
    for (const int command : {res::IDM_ABOUTBOX, res::IDM_ABOUTBOX | 0xF}) {
      test::WhenFront<CAboutDlg>([&shown](CAboutDlg& about) {
        ++shown;
        EXPECT_EQ(about.GetFocusedDlgItem(), IDOK);  // not 홈페이지
        about.SendCommand(IDOK);
      });
      EXPECT_TRUE(window_->SendSysCommand(command));
    }
    EXPECT_FALSE(window_->SendSysCommand(res::IDM_ABOUTBOX + 0x10));
    window_->SendCommand(IDOK);
  });
  EXPECT_EQ(shown, 2);
}

TEST_F(MainWindowLogicTest, TheAboutBoxShowsTheVersionAndTheAddress) {
  CAboutDlg about(
      shell_, messages_, [] {}, nullptr);
  about.CreateModeless();
  EXPECT_EQ(about.GetDlgItemText(res::IDC_VERSION), u"Version 1.9");
  EXPECT_EQ(about.GetWindowText(), u"Runeface 정보");
  shell_.openSucceeds = false;
  about.SendCommand(res::IDC_EMAIL);
  EXPECT_TRUE(shell_.opened.back().starts_with(u"mailto:"));
  ASSERT_EQ(messages_.shown.size(), std::size_t{1});
  EXPECT_EQ(u"mailto:" + messages_.shown[0].text, shell_.opened.back());
  EXPECT_EQ(messages_.shown[0].flags, unsigned{MB_ICONERROR | MB_OK});
}

}  // namespace
}  // namespace rf
