#include "font/font_state.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/eot_writer.h"
#include "support/files.h"
#include "support/fonts.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_message_box.h"
#include "support/temp_dir.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

const fs::path kBinFolder = RUNEFACE_BIN_DIR;

TEST(PixelSizeFromName, ReadsTheSizeThatANameCarries) {
  struct Case {
    std::u16string_view name;
    bool isFile;
    int pixels;
  };
  const Case cases[] = {
      {u"Gulim12", false, 16},   {u"Font7-8", false, 11},  {u"Dotum5", false, -1},   {u"Batang20", false, -1},
      {u"Font123", false, -1},   {u"ab", false, -1},       {u"quorix2007-10", false, 12},
      {u"C:\\fonts\\title14.eot", true, 19},  {u"C:\\fonts\\title14", true, -1},  {u"a6.eot", true, -1},
      {u"Face6", false, 8},      {u"Face19", false, 26},   {u"Face09", false, 12},   {u"Face", false, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FontState::PixelSizeFromName(c.name, c.isFile), c.pixels) << std::string(c.name.begin(), c.name.end());
  }
  const int expected[] = {8, 9, 11, 12, 13, 15, 16, 18, 19, 20, 22, 23, 25, 26};
  for (int points = 6; points <= 19; ++points) {
    const std::u16string name = u"F" + std::u16string(1, char16_t(u'0' + points / 10)) + char16_t(u'0' + points % 10);
    EXPECT_EQ(FontState::PixelSizeFromName(name, false), expected[points - 6]) << points;
  }
}

class FontStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module = LoadedModule::Load(u"t2embed.dll", kBinFolder);
    ASSERT_TRUE(module);
    state = std::make_unique<FontState>(FontStateContext{messages, dialogs, &*module, programFolder, firstFontFile,
                                                         [this] { ++refreshes; }});
    ASSERT_TRUE(state->CreateFromFaceName(u"굴림", FontSourceKind::Installed, nullptr));
  }

  fs::path Copy(const fs::path& from, const std::string& name) {
    const fs::path to = dir.path() / name;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    return to;
  }
  fs::path WriteEot(const std::string& name, bool obfuscated = false) {
    const fs::path file = dir.path() / name;
    test::WriteBytes(file, test::MakeEot(test::ReadBytes(test::kDejaVuSans), u"DejaVu Sans", obfuscated));
    return file;
  }
  bool Load(const fs::path& file) {
    dialogs.files.push_back(file);
    return state->LoadFontFile();
  }

  test::TempDir dir;
  test::ScriptedMessageBox messages;
  test::ScriptedDialogs dialogs;
  std::optional<LoadedModule> module;
  fs::path programFolder = "/opt/runeface/";
  bool firstFontFile = true;
  int refreshes = 0;
  std::unique_ptr<FontState> state;
};

TEST_F(FontStateTest, StartsWithThePlainFontAndTheDefaultFace) {
  EXPECT_TRUE(state->m_plainFont);
  EXPECT_TRUE(state->m_font);
  EXPECT_EQ(state->FaceName(), u"굴림");
  EXPECT_EQ(state->m_logFont.lfHeight, -12);
  EXPECT_EQ(state->m_logFont.lfCharSet, gdi::DEFAULT_CHARSET);
  EXPECT_EQ(state->m_sourceKind, FontSourceKind::Installed);
  EXPECT_TRUE(state->m_filePath.empty());
  EXPECT_EQ(refreshes, 1);
  EXPECT_FALSE(state->CreateFromFaceName(std::nullopt, FontSourceKind::Installed, nullptr));
}

TEST_F(FontStateTest, ATrueTypeFileIsAddedAndOnlyTheCurrentOneStays) {
  const fs::path first = Copy(test::kNanumGothic, "FONT.TTF");
  const fs::path second = Copy(test::kDejaVuSans, "other.ttf");
  ASSERT_TRUE(Load(first));
  EXPECT_EQ(dialogs.filters.back(), kFontFileFilter);
  EXPECT_EQ(state->m_sourceKind, FontSourceKind::TrueTypeFile);
  EXPECT_EQ(state->FaceName(), u"나눔고딕");
  EXPECT_EQ(state->m_filePath, first);
  EXPECT_TRUE(gdi::GetFontResourceFaceName(first));

  ASSERT_TRUE(Load(second));
  EXPECT_FALSE(gdi::GetFontResourceFaceName(first));
  EXPECT_TRUE(gdi::GetFontResourceFaceName(second));

  // The same file again: added once more before the earlier addition is given back.
  ASSERT_TRUE(Load(second));
  EXPECT_TRUE(gdi::GetFontResourceFaceName(second));
  EXPECT_TRUE(state->m_font);

  // An embedded font after it: the TrueType file is given back.
  ASSERT_TRUE(Load(WriteEot("web.eot")));
  EXPECT_EQ(state->m_sourceKind, FontSourceKind::EmbeddedFile);
  EXPECT_FALSE(gdi::GetFontResourceFaceName(second));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FontStateTest, OtherExtensionsTakeTheEmbeddedRouteAndBadFilesChangeNothing) {
  const fs::path ttfAsOtf = Copy(test::kNanumGothic, "font.otf");
  const fs::path noExtension = Copy(test::kNanumGothic, "font");
  const fs::path textEot = dir.path() / "text.eot";
  std::ofstream(textEot) << "this is not a font";
  const fs::path empty = dir.path() / "empty.eot";
  std::ofstream{empty};
  const fs::path truncated = dir.path() / "truncated.eot";
  const std::string eot = test::MakeEot(test::ReadBytes(test::kDejaVuSans), u"DejaVu Sans");
  test::WriteBytes(truncated, eot.substr(0, eot.size() / 2));
  std::string lying = eot;
  lying[4] = lying[5] = lying[6] = '\xFF';  // a font data size beyond the file
  const fs::path liar = dir.path() / "liar.eot";
  test::WriteBytes(liar, lying);
  std::string compressed = eot;
  compressed[12] = '\x04';  // marked as compressed, which the data is not: the decoder sees garbage
  const fs::path garbage = dir.path() / "garbage.eot";
  test::WriteBytes(garbage, compressed);

  for (const auto& file : {ttfAsOtf, noExtension, textEot, empty, truncated, liar, garbage, dir.path() / "missing.eot"}) {
    messages.shown.clear();
    EXPECT_FALSE(Load(file)) << file;
    ASSERT_EQ(messages.shown.size(), 1u) << file;
    EXPECT_EQ(messages.shown[0].text, kUnsupportedFontFile);
    EXPECT_EQ(messages.shown[0].flags, MB_ICONERROR | MB_OK);
    EXPECT_EQ(state->FaceName(), u"굴림");
    EXPECT_EQ(state->m_sourceKind, FontSourceKind::Installed);
    EXPECT_TRUE(state->m_font);
  }
}

TEST_F(FontStateTest, AnEmbeddedFontTakesItsSizeFromItsFileNameAndKeepsItOnReset) {
  ASSERT_TRUE(Load(WriteEot("title14.eot", true)));
  ASSERT_TRUE(state->m_embeddedFont);
  EXPECT_TRUE(state->m_embeddedFont->m_loaded);
  EXPECT_EQ(state->FaceName(), state->m_embeddedFont->m_name);
  EXPECT_FALSE(state->m_embeddedFont->m_name.empty());
  EXPECT_LE(state->m_embeddedFont->m_name.size(), 31u);
  EXPECT_EQ(state->m_logFont.lfHeight, -19);

  // A style change to 24 pixels, bold, then reset.
  state->m_font.reset();
  state->m_logFont.lfHeight = -24;
  state->m_logFont.lfWeight = gdi::FW_BOLD;
  state->m_font = gdi::CreateFontIndirectW(state->m_logFont);
  state->ResetFont();
  EXPECT_EQ(state->m_logFont.lfHeight, -19);
  EXPECT_EQ(state->m_logFont.lfWeight, 0);
  EXPECT_EQ(state->m_sourceKind, FontSourceKind::EmbeddedFile);
  EXPECT_EQ(state->m_defaultHeight, -12);
}

TEST_F(FontStateTest, ResetKeepsATrueTypeFontsSizeAndClearsItsStyle) {
  ASSERT_TRUE(Load(Copy(test::kNanumGothic, "nanum.ttf")));
  state->m_font.reset();
  state->m_logFont.lfHeight = -24;
  state->m_logFont.lfWeight = gdi::FW_BOLD;
  state->m_logFont.lfItalic = 1;
  state->m_logFont.lfQuality = gdi::CLEARTYPE_QUALITY;
  state->m_logFont.lfWidth = -5;
  state->m_letterSpacing = 3;
  state->m_widthCustomised = true;
  state->m_font = gdi::CreateFontIndirectW(state->m_logFont);
  state->ResetFont();
  EXPECT_EQ(state->m_logFont.lfHeight, -24);
  EXPECT_EQ(state->m_logFont.lfWeight, 0);
  EXPECT_EQ(state->m_logFont.lfItalic, 0);
  EXPECT_EQ(state->m_logFont.lfQuality, 0);
  EXPECT_EQ(state->m_logFont.lfWidth, 0);
  EXPECT_EQ(state->m_letterSpacing, 0);
  EXPECT_FALSE(state->m_widthCustomised);
  EXPECT_EQ(state->m_sourceKind, FontSourceKind::TrueTypeFile);
}

TEST_F(FontStateTest, TheFontDialogCapsTheSizeAndItsCancelKeepsTheFile) {
  const fs::path file = Copy(test::kNanumGothic, "nanum.ttf");
  ASSERT_TRUE(Load(file));
  const std::u16string face = state->FaceName();
  dialogs.fonts.push_back(std::nullopt);
  EXPECT_FALSE(state->ChooseInstalledFont());
  EXPECT_FALSE(dialogs.startedFrom.back().has_value());  // not from a font that is not installed
  EXPECT_TRUE(gdi::GetFontResourceFaceName(file));
  EXPECT_EQ(state->FaceName(), face);

  gdi::LOGFONTW big = LogFontForFace(u"돋움", -36);
  big.lfUnderline = 1;
  dialogs.fonts.push_back(big);
  ASSERT_TRUE(state->ChooseInstalledFont());
  EXPECT_EQ(state->m_logFont.lfHeight, -27);
  EXPECT_EQ(state->m_logFont.lfUnderline, 1);
  EXPECT_EQ(state->m_sourceKind, FontSourceKind::Installed);
  EXPECT_TRUE(state->m_filePath.empty());
  EXPECT_FALSE(gdi::GetFontResourceFaceName(file));

  dialogs.fonts.push_back(LogFontForFace(u"돋움", -4));
  ASSERT_TRUE(state->ChooseInstalledFont());
  EXPECT_EQ(state->m_logFont.lfHeight, -4);
  ASSERT_TRUE(dialogs.startedFrom.back().has_value());  // an installed font starts the dialog
  EXPECT_EQ(dialogs.startedFrom.back()->lfHeight, -27);
}

TEST_F(FontStateTest, TheFirstFileDialogOpensInTheProgramFolderUntilAFileIsChosen) {
  dialogs.files.push_back(std::nullopt);
  EXPECT_FALSE(state->LoadFontFile());
  dialogs.files.push_back(Copy(test::kNanumGothic, "a.ttf"));
  EXPECT_TRUE(state->LoadFontFile());
  dialogs.files.push_back(std::nullopt);
  state->LoadFontFile();
  ASSERT_EQ(dialogs.openedIn.size(), 3u);
  EXPECT_EQ(dialogs.openedIn[0], programFolder);
  EXPECT_EQ(dialogs.openedIn[1], programFolder);
  EXPECT_EQ(dialogs.openedIn[2], fs::path());
  EXPECT_FALSE(firstFontFile);
}

TEST_F(FontStateTest, EmbeddedFontsOfOneFamilyGetNamesOfTheirOwn) {
  EmbeddedFont first(&*module), second(&*module);
  ASSERT_TRUE(first.Load(WriteEot("a.eot")));
  ASSERT_TRUE(second.Load(WriteEot("b.eot", true)));
  EXPECT_EQ(first.m_name, u"DejaVu Sans");
  EXPECT_NE(second.m_name, first.m_name);
  EXPECT_TRUE(gdi::IsPrivateFaceName(second.m_name));
  EmbeddedFont failed(&*module);
  EXPECT_FALSE(failed.Load(dir.path() / "missing.eot"));
  EXPECT_FALSE(failed.m_loaded);
  EmbeddedFont withoutModule(nullptr);
  EXPECT_FALSE(withoutModule.Load(WriteEot("c.eot")));
}

}  // namespace
}  // namespace rf
