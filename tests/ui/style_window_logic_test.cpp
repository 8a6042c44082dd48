// The main window's characters added from the preview's text and its style files, on the dialog
// layer alone, on both back ends: 추가 in two steps, 스타일 저장... giving the command line the
// window's own pictures, and 스타일 불러오기... setting every control or changing nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "imaging/preview_strip.h"
#include "platform/dialog/combo_box.h"
#include "platform/dialog/notify_codes.h"
#include "platform/text.h"
#include "res/resource_ids.h"
#include "style/style_file.h"
#include "subset/default_subset.h"
#include "support/account_pictures.h"
#include "support/files.h"
#include "support/font_engine.h"
#include "support/fonts.h"
#include "support/main_window_fixture.h"
#include "support/temporary_stream.h"
#include "ui/colour_dlg.h"
#include "ui/subset_dlg.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

class StyleWindowLogicTest : public test::MainWindowFixture {
 protected:
  // Whether the preview, as the window draws it now, underlines a character in red.
  bool PreviewMarksACharacter() const {
    const gdi::RECT rect = window_->GetDlgItemRect(res::IDC_PREVIEW);
    const std::vector<std::uint8_t> rgb = PreviewControlImage(window_->Glyphs()->Set(), rect.right - rect.left,
                                                              rect.bottom - rect.top, window_->PreviewText(),
                                                              window_->Glyphs()->Sources());
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
      if (rgb[i] == 255 && rgb[i + 1] == 0 && rgb[i + 2] == 0) return true;
    }
    return false;
  }
  // Runs the subset editor from the main window, `act` on it once it is up.
  void EditSubset(std::function<void(CSubsetDlg&)> act) {
    test::WhenFront<CSubsetDlg>(std::move(act));
    window_->SendCommand(res::IDC_EDIT_SUBSET);
  }
  // Confirms the subset editor with `text`.
  void ConfirmSubset(std::u16string text) {
    EditSubset([text](CSubsetDlg& editor) {
      editor.SetEditorText(text);
      editor.SendCommand(IDOK);
    });
  }
  void Apply() {
    messages_.Answer(IDYES);
    window_->SendCommand(res::IDC_APPLY);
  }
  // The command line's Apply of `style` into a folder of its own; its pictures by name.
  std::map<std::u16string, std::string> ApplyOnTheCommandLine(const fs::path& style) {
    const fs::path folder = dir_.path() / ("cli-" + PathToUtf8(style.stem())) / "Emoticons";
    fs::create_directories(folder.parent_path());
    const auto parsed = cli::ParseCommandLine({"apply", "--folder", PathToUtf8(folder), "--style", PathToUtf8(style)});
    EXPECT_TRUE(parsed.options) << parsed.error.english;
    if (!parsed.options) return {};
    std::FILE* const out = test::TemporaryStream();
    std::FILE* const err = test::TemporaryStream();
    EXPECT_EQ(cli::RunCommand(*parsed.options, state_.ProgramFolder, {out, err}), cli::kExitDone);
    std::fclose(out);
    std::fclose(err);
    return fs::exists(CataloguePath(folder)) ? test::PicturesByName(folder) : std::map<std::u16string, std::string>{};
  }
  static std::string PathToUtf8(const fs::path& path) { return Utf16ToUtf8(PathToUtf16(path)); }
};

// From the preview's text to pictures: 서브셋 편집, then 추가; the preview stops marking what it
// lacked, a second 추가 adds nothing, and Apply draws 2,905 characters and the two added.
TEST_F(StyleWindowLogicTest, ThePreviewsLackingCharactersAreAddedInTwoSteps) {
  test::RunWhileShown(*window_, [this] {
    EmoticonSet& set = *window_->Glyphs()->Set();
    window_->SetDlgItemText(res::IDC_PREVIEW_TEXT, u"똠가 뷁");
    window_->SendCommand(res::IDC_SHOW_PREVIEW);
    EXPECT_TRUE(PreviewMarksACharacter());

    EditSubset([](CSubsetDlg& editor) {  // 1: 서브셋 편집
      EXPECT_EQ(editor.GetDlgItemText(res::IDC_SUBSET_ADD_TEXT), u"똠뷁");
      editor.SendCommand(res::IDC_SUBSET_ADD);  // 2: 추가
      EXPECT_TRUE(editor.HasEnded());
    });
    EXPECT_EQ(set.Subset(), std::u16string(DefaultSubset) + u"똠뷁");
    EXPECT_FALSE(PreviewMarksACharacter());

    EditSubset([](CSubsetDlg& editor) {
      EXPECT_EQ(editor.GetDlgItemText(res::IDC_SUBSET_ADD_TEXT), u"");
      editor.SetDlgItemText(res::IDC_SUBSET_ADD_TEXT, u"뷁똠");
      editor.SendCommand(res::IDC_SUBSET_ADD);
    });
    EXPECT_EQ(set.Subset(), std::u16string(DefaultSubset) + u"똠뷁");

    Apply();
    window_->SendCommand(IDOK);
  });
  ASSERT_FALSE(messages_.shown.empty());
  EXPECT_NE(std::ranges::find(messages_.shown, test::kDefaultSubsetAndTwoApplied, &test::ScriptedMessageBox::Shown::text),
            messages_.shown.end());
  const auto pictures = test::PicturesByName(Emoticons());
  EXPECT_EQ(pictures.size(), 2907u - test::kDefaultSubsetUndrawn);
  EXPECT_TRUE(pictures.contains(u"똠") && pictures.contains(u"뷁"));
}

// A text typed into the field is added as the preview's is: only what the editor's text (edited
// or not) lacks, without blanks; Enter in the field means 추가, and 추가 keeps the editor's edits.
TEST_F(StyleWindowLogicTest, ATypedTextIsAddedToTheEditorsText) {
  test::RunWhileShown(*window_, [this] {
    EditSubset([](CSubsetDlg& editor) {
      editor.SetEditorText(u"가나\r\n");
      editor.SetDlgItemText(res::IDC_SUBSET_ADD_TEXT, u"나 쌰\t얬");
      editor.SetDlgItemFocus(res::IDC_SUBSET_ADD_TEXT);
      editor.SendCommand(IDOK);
      EXPECT_TRUE(editor.HasEnded());
    });
    EXPECT_EQ(window_->Glyphs()->Set()->Subset(), u"가나\r\n쌰얬");
    EXPECT_EQ(window_->Glyphs()->Set()->Colours().size(), 4u);
    window_->SendCommand(IDOK);
  });
}

// A style saved in the window and applied by the command line gives the pictures that the
// window's Apply gave with those settings, byte for byte: in one colour, and with a palette,
// whose seed the style carries.
TEST_F(StyleWindowLogicTest, AStyleSavedInTheWindowGivesTheWindowsPicturesOnTheCommandLine) {
  const fs::path font = dir_.path() / "fonts" / "batang.ttf";
  fs::create_directories(font.parent_path());
  fs::copy_file(test::kUnBatang, font);
  const fs::path palette = dir_.path() / "three.qvp";
  test::WriteBytes(palette, "three\r\nFF0000\r\n00C000\r\n0000FF\r\n");
  const fs::path oneColour = dir_.path() / "one-colour.rfstyle";
  const fs::path withPalette = dir_.path() / "palette.rfstyle";
  std::map<std::u16string, std::string> windowOneColour;
  std::map<std::u16string, std::string> windowPalette;
  test::RunWhileShown(*window_, [&, this] {
    dialogs_.files.push_back(font);
    window_->SendCommand(res::IDC_LOAD_FONT_FILE);
    CComboBox(*window_, res::IDC_FONT_SIZE).SetCurSel(16 - 5);
    window_->SendCommand(res::IDC_FONT_SIZE, CBN_SELENDOK);
    window_->CheckDlgButton(res::IDC_BOLD, true);
    window_->SendCommand(res::IDC_BOLD, BN_CLICKED);
    CComboBox(*window_, res::IDC_SMOOTHING).SetCurSel(1);
    window_->SendCommand(res::IDC_SMOOTHING, CBN_SELENDOK);
    window_->SendNotify(res::IDC_LETTER_SPACING, UDN_DELTAPOS, 1);
    window_->SendNotify(res::IDC_CHAR_WIDTH, UDN_DELTAPOS, 1);
    window_->Glyphs()->effects.outline = 1;
    window_->Glyphs()->effects.shadow = 2;
    window_->SendCommand(res::ID_OPTION_EXCLUDE_SLASH);
    dialogs_.colours.push_back(RGB(0, 0x66, 0xFF));
    window_->ColourPopup()->ChooseColour();
    ConfirmSubset(u"가나다라\r\nAb/?");

    dialogs_.saveFiles.push_back(oneColour);
    window_->SendCommand(res::ID_FILE_SAVE_STYLE);
    Apply();
    windowOneColour = test::PicturesByName(Emoticons());

    dialogs_.files.push_back(palette);
    window_->ColourPopup()->LoadPalette();
    dialogs_.saveFiles.push_back(withPalette);
    window_->SendCommand(res::ID_FILE_SAVE_STYLE);
    Apply();
    windowPalette = test::PicturesByName(Emoticons());
    window_->SendCommand(IDOK);
  });
  window_.reset();  // its font file goes back before the command line adds it again
  EXPECT_EQ(dialogs_.saveExtensions.front(), u"rfstyle");
  ASSERT_EQ(windowOneColour.size(), 7u);  // "/" left out with the option unchecked
  EXPECT_EQ(ApplyOnTheCommandLine(oneColour), windowOneColour);
  ASSERT_EQ(windowPalette.size(), 7u);
  EXPECT_NE(windowPalette, windowOneColour);
  EXPECT_EQ(ApplyOnTheCommandLine(withPalette), windowPalette);
}

// 스타일 불러오기... sets every control as the file says; a style whose font cannot be used, or
// that cannot be read, is told and changes nothing; unknown keys are a warning after the load.
TEST_F(StyleWindowLogicTest, LoadingAStyleSetsEveryControlOrChangesNothing) {
  const fs::path font = dir_.path() / "mine.ttf";
  fs::copy_file(test::kNanumGothic, font);
  const std::string look =
      "runeface_style = 1\nface = 바탕\nsize = 16\nbold = true\nitalic = true\nsmoothing = none\nspacing = 3\n"
      "width = 7\ncolour = 00FF00\noutline = 2\nshadow = 1\nshadow_colour = 102030\nexclude_slash = false\n"
      "subset = \"가나\\r\\n다\"\n";
  const auto write = [this](const std::string& name, const std::string& text) {
    const fs::path file = dir_.path() / name;
    test::WriteBytes(file, text);
    return file;
  };
  struct Refused {
    const char* what;
    fs::path file;
    std::u16string told;  // in the message
  };
  const Refused refusals[] = {
      {"a font file that is not there",
       write("gone.rfstyle", "runeface_style = 1\nfont_file = " + (dir_.path() / "gone.ttf").string() + "\n"),
       u"스타일의 글꼴 파일이 없습니다."},
      {"another file under the font's name",
       write("other.rfstyle",
             "runeface_style = 1\nfont_file = " + font.string() + "\nfont_sha256 = " + std::string(64, 'f') + "\n"),
       u"스타일을 저장할 때의 파일과 다릅니다"},
      {"a face not on this computer", write("face.rfstyle", "runeface_style = 1\nface = No Such Face\n"), u"No Such Face"},
      {"a later version", write("later.rfstyle", "runeface_style = 2\nsize = 20\n"), u"버전 2"},
      {"no style at all", write("not.rfstyle", "size = 20\n"), u"스타일 파일이 아닙니다"},
  };
  test::RunWhileShown(*window_, [&, this] {
    dialogs_.files.push_back(write("look.rfstyle", look + "glow = 1\n"));
    window_->SendCommand(res::ID_FILE_LOAD_STYLE);
    const auto controls = [this] {
      std::u16string shown =
          window_->GetDlgItemText(res::IDC_FACE_NAME) + u"|" +
          CComboBox(*window_, res::IDC_FONT_SIZE).GetLBText(CComboBox(*window_, res::IDC_FONT_SIZE).GetCurSel()) + u"|" +
          CComboBox(*window_, res::IDC_SMOOTHING).GetLBText(CComboBox(*window_, res::IDC_SMOOTHING).GetCurSel()) + u"|" +
          window_->GetDlgItemText(res::IDC_LETTER_SPACING_VALUE) + u"|" + window_->GetDlgItemText(res::IDC_CHAR_WIDTH_VALUE);
      shown += window_->IsDlgButtonChecked(res::IDC_BOLD) ? u"|bold" : u"|";
      shown += window_->IsDlgButtonChecked(res::IDC_ITALIC) ? u"|italic" : u"|";
      shown += window_->IsMenuItemChecked(res::ID_OPTION_EXCLUDE_SLASH) ? u"|/ excluded" : u"|/ drawn";
      return shown;
    };
    EXPECT_EQ(controls(), u"바탕|16 (12pt)|안함|3|7|bold|italic|/ drawn");
    const GlyphSetup& glyphs = *window_->Glyphs();
    EXPECT_EQ(glyphs.colours.Colour(), RGB(0, 255, 0));
    EXPECT_EQ(window_->ColourPopup()->m_brush, RGB(0, 255, 0));
    EXPECT_EQ(glyphs.effects.outline, 2);
    EXPECT_EQ(glyphs.effects.shadow, 1);
    EXPECT_EQ(glyphs.effects.shadowColour, RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(glyphs.Set()->Subset(), u"가나\r\n다");
    EXPECT_EQ(glyphs.Set()->Colours().size(), 3u);
    ASSERT_FALSE(messages_.shown.empty());
    EXPECT_NE(messages_.shown.back().text.find(u"glow (15번째 줄)"), std::u16string::npos);
    EXPECT_EQ(messages_.shown.back().flags, unsigned{MB_ICONWARNING | MB_OK});

    for (const Refused& refused : refusals) {
      SCOPED_TRACE(refused.what);
      const std::size_t before = messages_.shown.size();
      dialogs_.files.push_back(refused.file);
      window_->SendCommand(res::ID_FILE_LOAD_STYLE);
      ASSERT_EQ(messages_.shown.size(), before + 1);
      EXPECT_NE(messages_.shown.back().text.find(refused.told), std::u16string::npos);
      EXPECT_EQ(controls(), u"바탕|16 (12pt)|안함|3|7|bold|italic|/ drawn");
      EXPECT_EQ(glyphs.Set()->Subset(), u"가나\r\n다");
    }

    // Saved, it is read back as it was loaded; never into an emoticon folder.
    const fs::path saved = dir_.path() / "saved.rfstyle";
    dialogs_.saveFiles.push_back(Emoticons() / "look.rfstyle");
    window_->SendCommand(res::ID_FILE_SAVE_STYLE);
    EXPECT_NE(messages_.shown.back().text.find(u"이모티콘 폴더"), std::u16string::npos);
    EXPECT_FALSE(fs::exists(Emoticons() / "look.rfstyle"));
    dialogs_.saveFiles.push_back(saved);
    window_->SendCommand(res::ID_FILE_SAVE_STYLE);
    const StyleReading read = ReadStyleFile(saved);
    ASSERT_TRUE(read.style);
    const StyleReading loaded = ParseStyleText(look);
    EXPECT_EQ(*read.style, *loaded.style);
    window_->SendCommand(IDOK);
  });
  // The first style dialog opened where the other file dialogs first open, the later ones where
  // the last one was.
  ASSERT_GE(dialogs_.openedIn.size(), 2u);
  EXPECT_EQ(dialogs_.openedIn.front(), state_.ProgramFolder);
  EXPECT_EQ(dialogs_.openedIn[1], fs::path());
}

}  // namespace
}  // namespace rf
