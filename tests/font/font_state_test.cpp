#include "font/font_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "font/fallback_face.h"
#include "font/font_chooser.h"
#include "platform/text.h"
#include "support/eot_writer.h"
#include "support/files.h"
#include "support/font_engine.h"
#include "support/fonts.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_message_box.h"
#include "support/temp_dir.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

const fs::path kBinFolder = RUNEFACE_BIN_DIR;
// Font files that the build cuts from Debian's fonts: families "RF Gothic" (Korean name "RF 고딕")
// and "RF Batang", each with the glyphs of "가A" (tests/support/make_font_fixtures.py).
const fs::path kTestFonts = RUNEFACE_TEST_FONTS;

// The pixels of `text` drawn in black with `font` on a white 48 x 24 canvas.
std::vector<gdi::COLORREF> Picture(const gdi::Font& font, std::u16string_view text) {
  constexpr int kWidth = 48, kHeight = 24;
  gdi::BITMAPINFOHEADER header;
  header.biWidth = kWidth;
  header.biHeight = kHeight;
  const gdi::BitmapHandle bitmap = gdi::CreateDIBSection(header);
  const gdi::DcHandle dc = gdi::CreateCompatibleDC();
  gdi::SelectObject(*dc, bitmap.get());
  gdi::SelectObject(*dc, const_cast<gdi::Font*>(&font));
  gdi::FillRect(*dc, gdi::RECT{0, 0, kWidth, kHeight});
  gdi::SetTextColor(*dc, 0);
  gdi::TextOutW(*dc, 2, 2, text.data(), static_cast<int>(text.size()));
  std::vector<gdi::COLORREF> pixels;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) pixels.push_back(gdi::GetPixel(*dc, x, y));
  }
  return pixels;
}

long InkOf(const std::vector<gdi::COLORREF>& picture) {
  return std::count_if(picture.begin(), picture.end(), [](gdi::COLORREF p) { return p != gdi::kWhite; });
}

TEST(PixelSizeFromName, ReadsTheSizeThatANameCarries) {
  struct Case {
    std::u16string_view name;
    bool isFile;
    int pixels;
  };
  const Case cases[] = {
      {u"Gulim12", false, 16},
      {u"Font7-8", false, 11},
      {u"Dotum5", false, -1},
      {u"Batang20", false, -1},
      {u"Font123", false, -1},
      {u"ab", false, -1},
      {u"quorix2007-10", false, 12},
      {u"C:\\fonts\\title14.eot", true, 19},
      {u"C:\\fonts\\title14", true, -1},
      {u"a6.eot", true, -1},
      {u"Face6", false, 8},
      {u"Face19", false, 26},
      {u"Face09", false, 12},
      {u"Face", false, -1},
      {u"Face113", false, -1},
      {u"C:\\my.fonts\\title14.eot", true, 19},  // three digits say nothing; the last dot counts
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
    state = std::make_unique<FontState>([this] { ++refreshes; });
    chooser =
        std::make_unique<FontChooser>(*state, FontChooserContext{messages, &dialogs, &*module, programFolder, firstFontFile});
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
    return chooser->LoadFontFile();
  }

  test::TempDir dir;
  test::ScriptedMessageBox messages;
  test::ScriptedDialogs dialogs;
  std::optional<LoadedModule> module;
  fs::path programFolder = "/opt/runeface/";
  bool firstFontFile = true;
  int refreshes = 0;
  std::unique_ptr<FontState> state;
  std::unique_ptr<FontChooser> chooser;
};

TEST_F(FontStateTest, StartsWithThePlainFontAndTheDefaultFace) {
  EXPECT_TRUE(state->PlainFont());
  EXPECT_TRUE(state->Font());
  EXPECT_EQ(state->FaceName(), u"굴림");
  EXPECT_EQ(state->LogFont().lfHeight, -12);
  EXPECT_EQ(state->LogFont().lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(state->SourceKind(), FontSourceKind::Installed);
  EXPECT_TRUE(state->FilePath().empty());
  EXPECT_EQ(refreshes, 1);
  EXPECT_FALSE(state->CreateFromFaceName(std::nullopt, FontSourceKind::Installed, nullptr));
}

// The fallback face is a setting of its own: a change of it makes the font again and tells the
// window; a new font, a font file, a style change and the reset keep it.
TEST_F(FontStateTest, TheFallbackFaceStaysThroughEveryChangeOfFontAndStyle) {
  const auto hangulFace = [this] { return gdi::FacesOfUnits(*state->Font(), u"가").front(); };
  EXPECT_EQ(state->FallbackFace(), kDefaultFallbackFace);
  ASSERT_TRUE(state->CreateFromFaceName(u"DejaVu Sans", FontSourceKind::Installed, nullptr));
  EXPECT_EQ(hangulFace(), gdi::UnitFace::Fallback);
  const int before = refreshes;
  state->SetFallbackFace(kNoFallbackFace);
  EXPECT_EQ(refreshes, before + 1);
  EXPECT_EQ(hangulFace(), gdi::UnitFace::Missing);
  const std::function<void()> changes[] = {
      [this] { state->SetBold(true); },
      [this] { state->SetPixelSize(20); },
      [this] { state->ResetFont(); },
      [this] { ASSERT_TRUE(Load(Copy(test::kDejaVuSans, "latin.ttf"))); },
      [this] { ASSERT_TRUE(state->CreateFromFaceName(u"DejaVu Sans", FontSourceKind::Installed, nullptr)); },
  };
  for (const auto& change : changes) {
    change();
    EXPECT_EQ(state->FallbackFace(), kNoFallbackFace);
    EXPECT_EQ(hangulFace(), gdi::UnitFace::Missing);
  }
}

TEST_F(FontStateTest, ATrueTypeFileIsAddedAndOnlyTheCurrentOneStays) {
  const fs::path first = Copy(test::kNanumGothic, "FONT.TTF");
  const fs::path second = Copy(test::kDejaVuSans, "other.ttf");
  ASSERT_TRUE(Load(first));
  EXPECT_EQ(dialogs.filters.back(), FontFileFilter());
  // Web fonts are offered exactly where the drawing layer reads them.
  EXPECT_EQ(FontFileFilter().find(u"woff") != std::u16string_view::npos, test::kWebFontsAreRead);
  EXPECT_EQ(state->SourceKind(), FontSourceKind::TrueTypeFile);
  EXPECT_EQ(state->FaceName(), u"나눔고딕");
  EXPECT_EQ(state->FilePath(), first);
  EXPECT_TRUE(gdi::GetFontResourceFaceName(first));

  ASSERT_TRUE(Load(second));
  EXPECT_FALSE(gdi::GetFontResourceFaceName(first));
  EXPECT_TRUE(gdi::GetFontResourceFaceName(second));

  // The same file again: added once more before the earlier addition is given back.
  ASSERT_TRUE(Load(second));
  EXPECT_TRUE(gdi::GetFontResourceFaceName(second));
  EXPECT_TRUE(state->Font());

  // An embedded font after it: the TrueType file is given back. Where the system loads no
  // embedded fonts, the TrueType file stays.
  if (!test::EmbeddedFontsLoad()) {
    EXPECT_FALSE(Load(WriteEot("web.eot")));
    EXPECT_EQ(state->SourceKind(), FontSourceKind::TrueTypeFile);
    EXPECT_TRUE(gdi::GetFontResourceFaceName(second));
    return;
  }
  ASSERT_TRUE(Load(WriteEot("web.eot")));
  EXPECT_EQ(state->SourceKind(), FontSourceKind::EmbeddedFile);
  EXPECT_FALSE(gdi::GetFontResourceFaceName(second));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FontStateTest, OpenTypeCollectionsAndWebFontsAreAddedAsTrueTypeIs) {
  // The reference: the TrueType file that the WOFF files and the first face of pair.ttc wrap.
  ASSERT_TRUE(Load(Copy(kTestFonts / "gothic.ttf", "reference.ttf")));
  const auto gothic = Picture(*state->Font(), u"가A");
  ASSERT_GT(InkOf(gothic), 20);

  struct Case {
    const char* fixture;
    const char* copiedAs;
    std::u16string_view face;    // the face name it comes out as
    std::u16string_view family;  // the family of the face that draws
    bool drawsAsGothicTtf;       // the same outlines and hints as gothic.ttf
    bool webFont = false;
    bool facesOfTheFileBefore = false;  // the file before it has faces of the same names
  };
  const Case cases[] = {
      {"gothic.otf", "gothic.otf", u"RF 고딕", u"RF Gothic", false},             // CFF outlines
      {"gothic.woff", "GOTHIC.WOFF", u"RF 고딕", u"RF Gothic", true, true},      // zlib; the extension in any case
      {"gothic.woff2", "gothic.woff2", u"RF 고딕", u"RF Gothic", true, true},    // brotli
      {"pair.ttc", "pair.ttc", u"RF 고딕", u"RF Gothic", true},                  // a collection: its first face
      {"pair.otc", "pair.otc", u"RF Batang", u"RF Batang", false, false, true},  // a collection of CFF faces: its first face
  };
  fs::path previous;
  for (const auto& c : cases) {
    const fs::path file = Copy(kTestFonts / c.fixture, c.copiedAs);
    if (c.webFont && !test::kWebFontsAreRead) {
      // Refused with the message; the file before it stays current.
      EXPECT_FALSE(Load(file)) << c.copiedAs;
      ASSERT_EQ(messages.shown.size(), 1u) << c.copiedAs;
      EXPECT_EQ(messages.shown[0].text, kUnsupportedFontFile);
      messages.shown.clear();
      EXPECT_EQ(state->FilePath(), previous) << c.copiedAs;
      continue;
    }
    ASSERT_TRUE(Load(file)) << c.copiedAs;
    EXPECT_TRUE(messages.shown.empty()) << c.copiedAs;
    EXPECT_EQ(state->SourceKind(), FontSourceKind::TrueTypeFile) << c.copiedAs;
    EXPECT_EQ(state->FilePath(), file);
    EXPECT_EQ(state->FaceName(), c.face) << c.copiedAs;
    ASSERT_TRUE(state->Font());
    if (!c.facesOfTheFileBefore || test::kARemovedFilesFaceNeverStandsInTheWay) {
      EXPECT_EQ(gdi::ActualFamilyOf(*state->Font()), c.family) << c.copiedAs;
    }
    const auto picture = Picture(*state->Font(), u"가A");
    EXPECT_GT(InkOf(picture), 20) << c.copiedAs;
    if (c.drawsAsGothicTtf) {
      EXPECT_EQ(picture, gothic) << c.copiedAs;
    }
    // Only the current file stays in the private font table.
    if (!previous.empty()) {
      EXPECT_FALSE(gdi::GetFontResourceFaceName(previous)) << c.copiedAs;
    }
    previous = file;
  }
}

TEST_F(FontStateTest, AFaceNamedByTheCallerIsPickedAmongTheFacesOfTheFile) {
  const fs::path pair = Copy(kTestFonts / "pair.ttc", "pair.ttc");
  struct Case {
    std::u16string_view asked;
    std::u16string_view face;  // empty: refused
  };
  const Case cases[] = {
      {u"RF Batang", u"RF Batang"},  // the second face
      {u"rf gothic", u"RF 고딕"},    // any family name of a face, in any case; it comes out as the Korean one
      {u"RF 고딕", u"RF 고딕"},
      {u"NanumGothic", u""},  // installed, but not a face of this file
      {u"RF", u""},
  };
  for (const auto& c : cases) {
    messages.shown.clear();
    dialogs.files.push_back(pair);
    const std::string asked = Utf16ToUtf8(c.asked);
    if (c.face.empty()) {
      const std::u16string before = state->FaceName();
      EXPECT_FALSE(chooser->LoadFontFile(c.asked)) << asked;
      ASSERT_EQ(messages.shown.size(), 1u) << asked;
      EXPECT_EQ(messages.shown[0].text,
                u"글꼴 파일에 \"" + std::u16string(c.asked) + u"\" 글꼴이 없습니다. 이 파일의 글꼴: RF 고딕, RF Batang");
      EXPECT_EQ(messages.shown[0].flags, MB_ICONERROR | MB_OK);
      EXPECT_EQ(state->FaceName(), before) << asked;
      EXPECT_TRUE(gdi::GetFontResourceFaceName(pair)) << "the current file stays added";
    } else {
      ASSERT_TRUE(chooser->LoadFontFile(c.asked)) << asked;
      EXPECT_TRUE(messages.shown.empty()) << asked;
      EXPECT_EQ(state->FaceName(), c.face) << asked;
    }
  }
  // The name of a face of another file is refused too, and the file is not left added.
  const fs::path gothic = Copy(kTestFonts / "gothic.woff2", "gothic.woff2");
  dialogs.files.push_back(gothic);
  EXPECT_FALSE(chooser->LoadFontFile(u"RF Batang"));
  EXPECT_FALSE(gdi::GetFontResourceFaceName(gothic));
  EXPECT_EQ(state->FaceName(), u"RF 고딕");
  EXPECT_EQ(state->FilePath(), pair);
}

TEST_F(FontStateTest, OtherExtensionsTakeTheEmbeddedRouteAndBadFilesChangeNothing) {
  const fs::path ttfAsFon = Copy(test::kNanumGothic, "font.fon");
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

  // Files of the kinds read as TrueType that FreeType refuses, or whose face has no name.
  const fs::path textTtf = dir.path() / "text.ttf";
  std::ofstream(textTtf) << "this is not a font";
  const fs::path emptyTtf = dir.path() / "EMPTY.TTF";
  std::ofstream{emptyTtf};
  const fs::path textWoff = dir.path() / "text.woff";
  std::ofstream(textWoff) << "this is not a font";
  const fs::path emptyOtf = dir.path() / "empty.otf";
  std::ofstream{emptyOtf};
  auto cut = [&](const char* fixture, std::size_t bytes) {
    const fs::path file = dir.path() / (std::string("cut-") + fixture);
    test::WriteBytes(file, test::ReadBytes(kTestFonts / fixture).substr(0, bytes));
    return file;
  };
  const fs::path cutWoff2 = cut("gothic.woff2", 900);  // the brotli stream ends early
  const fs::path cutTtc = cut("pair.ttc", 1300);       // a first face without its name table

  for (const auto& file :
       {ttfAsFon, noExtension, textEot, empty, truncated, liar, garbage, dir.path() / "missing.eot", textTtf, emptyTtf,
        dir.path() / "missing.ttf", textWoff, emptyOtf, cutWoff2, cutTtc, dir.path() / "missing.woff2"}) {
    messages.shown.clear();
    EXPECT_FALSE(Load(file)) << file;
    ASSERT_EQ(messages.shown.size(), 1u) << file;
    EXPECT_EQ(messages.shown[0].text, kUnsupportedFontFile);
    EXPECT_EQ(messages.shown[0].flags, MB_ICONERROR | MB_OK);
    EXPECT_EQ(state->FaceName(), u"굴림");
    EXPECT_EQ(state->SourceKind(), FontSourceKind::Installed);
    EXPECT_TRUE(state->Font());
  }
}

// Each style change makes the handle again from the description and tells the window once.
TEST_F(FontStateTest, StyleChangesKeepTheirLimits) {
  struct Step {
    const char* what;
    std::function<void(FontState&)> change;
    int height, width, spacing;
  };
  // From 굴림 at 12 pixels, one step after another.
  const Step steps[] = {
      {"spacing +7 is cut to half the height", [](FontState& f) { f.SetLetterSpacing(7); }, -12, 0, 6},
      {"a smaller size cuts the spacing again", [](FontState& f) { f.SetPixelSize(10); }, -10, 0, 5},
      {"a larger size leaves it", [](FontState& f) { f.SetPixelSize(20); }, -20, 0, 5},
      {"spacing has no lower limit", [](FontState& f) { f.SetLetterSpacing(-14); }, -20, 0, -14},
      {"one step up", [](FontState& f) { f.StepLetterSpacing(+1); }, -20, 0, -13},
      {"the first width step starts from half the height", [](FontState& f) { f.StepCharWidth(-1); }, -20, -11, -13},
      {"later width steps go on from there", [](FontState& f) { f.StepCharWidth(+1); }, -20, -10, -13},
      {"the width stays at 1 or more",
       [](FontState& f) {
         f.SetCharWidth(3);
         for (int i = 0; i < 4; ++i) f.StepCharWidth(+1);
       },
       -20, -1, -13},
      {"and at most the widest",
       [](FontState& f) {
         f.SetCharWidth(kLargestCharWidth - 1);
         for (int i = 0; i < 3; ++i) f.StepCharWidth(-1);
       },
       -20, -kLargestCharWidth, -13},
      {"a width asked beyond it is the widest", [](FontState& f) { f.SetCharWidth(kLargestCharWidth + 1); }, -20,
       -kLargestCharWidth, -13},
  };
  for (const Step& step : steps) {
    const int before = refreshes;
    step.change(*state);
    EXPECT_TRUE(state->Font()) << step.what;
    EXPECT_GT(refreshes, before) << step.what;
    EXPECT_EQ(state->LogFont().lfHeight, step.height) << step.what;
    EXPECT_EQ(state->LogFont().lfWidth, step.width) << step.what;
    EXPECT_EQ(state->LetterSpacing(), step.spacing) << step.what;
  }
  EXPECT_TRUE(state->WidthCustomised());

  state->SetBold(true);
  state->SetItalic(true);
  state->SetQuality(NONANTIALIASED_QUALITY);
  EXPECT_EQ(state->LogFont().lfWeight, FW_BOLD);
  EXPECT_EQ(state->LogFont().lfItalic, 1);
  EXPECT_EQ(state->LogFont().lfQuality, NONANTIALIASED_QUALITY);
  state->SetBold(false);
  EXPECT_EQ(state->LogFont().lfWeight, 0);
  state->SetItalic(false);
  EXPECT_EQ(state->LogFont().lfItalic, 0);

  // A size no font can have leaves no handle, as a failed remake always has.
  state->SetPixelSize(100000);
  EXPECT_FALSE(state->Font());
}

// The whole style set at once reads back as set, made in one remake, each part cut as its own
// change cuts it; a width of 0 gives the face its own width back.
TEST_F(FontStateTest, TheWholeStyleIsSetAtOnceAndReadBack) {
  const FontStyle style{20, 300, true, true, true, 129, CLEARTYPE_QUALITY, 9, -3};
  const int before = refreshes;
  state->SetStyle(style);
  EXPECT_EQ(refreshes, before + 1);
  EXPECT_TRUE(state->Font());
  EXPECT_EQ(state->Style(), style);
  EXPECT_EQ(state->LogFont().lfHeight, -20);
  EXPECT_EQ(state->LogFont().lfWidth, -9);
  EXPECT_TRUE(state->WidthCustomised());

  FontStyle cut = style;
  cut.pixels = 10;
  cut.spacing = 7;
  cut.width = 0;
  state->SetStyle(cut);
  EXPECT_EQ(state->LetterSpacing(), 5);
  EXPECT_EQ(state->LogFont().lfWidth, 0);
  EXPECT_FALSE(state->WidthCustomised());
  state->SetStyle(FontStyle{});
  EXPECT_EQ(state->Style(), FontStyle{});
}

TEST_F(FontStateTest, AnEmbeddedFontTakesItsSizeFromItsFileNameAndKeepsItOnReset) {
  if (!test::EmbeddedFontsLoad()) GTEST_SKIP() << "the system's t2embed.dll loads no fonts here";
  ASSERT_TRUE(Load(WriteEot("title14.eot", true)));
  ASSERT_TRUE(state->Embedded());
  EXPECT_TRUE(state->Embedded()->m_loaded);
  EXPECT_EQ(state->FaceName(), state->Embedded()->m_name);
  EXPECT_FALSE(state->Embedded()->m_name.empty());
  EXPECT_LE(state->Embedded()->m_name.size(), 31u);
  EXPECT_EQ(state->LogFont().lfHeight, -19);

  // A style change to 24 pixels, bold, then reset.
  state->SetPixelSize(24);
  state->SetBold(true);
  state->ResetFont();
  EXPECT_EQ(state->LogFont().lfHeight, -19);
  EXPECT_EQ(state->LogFont().lfWeight, 0);
  EXPECT_EQ(state->SourceKind(), FontSourceKind::EmbeddedFile);
  EXPECT_EQ(state->DefaultHeight(), -12);
}

// The size in an embedded font's file name comes first, then the one in its face name. Each face
// here stands for one that the module loaded; the system maps the name to a face it has.
TEST_F(FontStateTest, AnEmbeddedFontWithoutASizeInItsFileNameTakesTheOneInItsFaceName) {
  struct Case {
    const char* file;
    std::u16string_view face;
    int height;
  };
  const Case cases[] = {
      {"title.eot", u"Title14", -19},
      {"title14.eot", u"Face9", -19},
      {"title.eot", u"Title", -12},
  };
  for (const Case& c : cases) {
    auto font = std::make_unique<EmbeddedFont>(nullptr);
    font->m_name = c.face;
    ASSERT_TRUE(state->UseEmbeddedFont(std::move(font), dir.path() / c.file)) << c.file;
    EXPECT_EQ(state->LogFont().lfHeight, c.height) << c.file << " " << Utf16ToUtf8(c.face);
  }
  // A TrueType file's name gives no size.
  ASSERT_TRUE(Load(Copy(test::kNanumGothic, "nanum14.ttf")));
  EXPECT_EQ(state->LogFont().lfHeight, -12);
}

TEST_F(FontStateTest, ResetKeepsATrueTypeFontsSizeAndClearsItsStyle) {
  ASSERT_TRUE(Load(Copy(test::kNanumGothic, "nanum.ttf")));
  state->SetPixelSize(24);
  state->SetBold(true);
  state->SetItalic(true);
  state->SetQuality(CLEARTYPE_QUALITY);
  state->SetCharWidth(5);
  state->SetLetterSpacing(3);
  state->ResetFont();
  EXPECT_EQ(state->LogFont().lfHeight, -24);
  EXPECT_EQ(state->LogFont().lfWeight, 0);
  EXPECT_EQ(state->LogFont().lfItalic, 0);
  EXPECT_EQ(state->LogFont().lfQuality, 0);
  EXPECT_EQ(state->LogFont().lfWidth, 0);
  EXPECT_EQ(state->LetterSpacing(), 0);
  EXPECT_FALSE(state->WidthCustomised());
  EXPECT_EQ(state->SourceKind(), FontSourceKind::TrueTypeFile);
}

TEST_F(FontStateTest, TheFontDialogCapsTheSizeAndItsCancelKeepsTheFile) {
  const fs::path file = Copy(test::kNanumGothic, "nanum.ttf");
  ASSERT_TRUE(Load(file));
  const std::u16string face = state->FaceName();
  dialogs.fonts.push_back(std::nullopt);
  EXPECT_FALSE(chooser->ChooseInstalledFont());
  EXPECT_FALSE(dialogs.startedFrom.back().has_value());  // not from a font that is not installed
  EXPECT_TRUE(gdi::GetFontResourceFaceName(file));
  EXPECT_EQ(state->FaceName(), face);

  gdi::LOGFONTW big = LogFontForFace(u"돋움", -36);
  big.lfUnderline = 1;
  dialogs.fonts.push_back(big);
  ASSERT_TRUE(chooser->ChooseInstalledFont());
  EXPECT_EQ(state->LogFont().lfHeight, -27);
  EXPECT_EQ(state->LogFont().lfUnderline, 1);
  EXPECT_EQ(state->SourceKind(), FontSourceKind::Installed);
  EXPECT_TRUE(state->FilePath().empty());
  EXPECT_FALSE(gdi::GetFontResourceFaceName(file));

  dialogs.fonts.push_back(LogFontForFace(u"돋움", -4));
  ASSERT_TRUE(chooser->ChooseInstalledFont());
  EXPECT_EQ(state->LogFont().lfHeight, -4);
  ASSERT_TRUE(dialogs.startedFrom.back().has_value());  // an installed font starts the dialog
  EXPECT_EQ(dialogs.startedFrom.back()->lfHeight, -27);
}

TEST_F(FontStateTest, TheFirstFileDialogOpensInTheProgramFolderUntilAFileIsChosen) {
  dialogs.files.push_back(std::nullopt);
  EXPECT_FALSE(chooser->LoadFontFile());
  dialogs.files.push_back(Copy(test::kNanumGothic, "a.ttf"));
  EXPECT_TRUE(chooser->LoadFontFile());
  dialogs.files.push_back(std::nullopt);
  chooser->LoadFontFile();
  ASSERT_EQ(dialogs.openedIn.size(), 3u);
  EXPECT_EQ(dialogs.openedIn[0], programFolder);
  EXPECT_EQ(dialogs.openedIn[1], programFolder);
  EXPECT_EQ(dialogs.openedIn[2], fs::path());
  EXPECT_FALSE(firstFontFile);
}

// Where the system's t2embed.dll loads no fonts (Wine's), a whole embedded font is refused with
// the program's message, and the current font stays.
TEST_F(FontStateTest, AnEmbeddedFontThatTheSystemCannotLoadIsRefusedWithTheMessage) {
  if (test::EmbeddedFontsLoad()) GTEST_SKIP() << "embedded fonts load here";
  for (const bool obfuscated : {false, true}) {
    messages.shown.clear();
    EXPECT_FALSE(Load(WriteEot(obfuscated ? "title14.eot" : "web.eot", obfuscated)));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, u"지원하지 않는 글꼴 파일이거나 파일을 열수 없습니다.");
    EXPECT_EQ(messages.shown[0].flags, MB_ICONERROR | MB_OK);
    EXPECT_EQ(state->FaceName(), u"굴림");
    EXPECT_EQ(state->SourceKind(), FontSourceKind::Installed);
    EXPECT_FALSE(state->Embedded());
  }
}

TEST_F(FontStateTest, EmbeddedFontsOfOneFamilyGetNamesOfTheirOwn) {
  if (!test::EmbeddedFontsLoad()) GTEST_SKIP() << "the system's t2embed.dll loads no fonts here";
  EmbeddedFont first(&*module), second(&*module);
  ASSERT_TRUE(first.Load(WriteEot("a.eot")));
  ASSERT_TRUE(second.Load(WriteEot("b.eot", true)));
  EXPECT_EQ(first.m_name, u"DejaVu Sans");
  EXPECT_NE(second.m_name, first.m_name);
  EXPECT_TRUE(gdi::IsPrivateFaceName(second.m_name));
  // The user sees the family's own name for each; the private names stay behind it.
  EXPECT_EQ(gdi::FamilyOfPrivateMemoryFont(second.m_name), u"DejaVu Sans");
  EXPECT_EQ(gdi::FamilyOfPrivateMemoryFont(u"굴림"), u"");
  ASSERT_TRUE(Load(WriteEot("c.eot")));
  ASSERT_TRUE(Load(WriteEot("d.eot")));
  EXPECT_NE(state->FaceName(), u"DejaVu Sans");
  EXPECT_EQ(state->ShownFaceName(), u"DejaVu Sans");
  EmbeddedFont failed(&*module);
  EXPECT_FALSE(failed.Load(dir.path() / "missing.eot"));
  EXPECT_FALSE(failed.m_loaded);
  EmbeddedFont withoutModule(nullptr);
  EXPECT_FALSE(withoutModule.Load(WriteEot("e.eot")));
}

}  // namespace
}  // namespace rf
