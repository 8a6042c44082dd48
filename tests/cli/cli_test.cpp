#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "catalogue/catalogue_file.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "platform/text.h"
#include "platform/wine_prefix.h"
#include "support/bitmap_reader.h"
#include "support/files.h"
#include "support/font_engine.h"
#include "support/temp_dir.h"
#include "tools/demo_prefix.h"

#include <cstdlib>

namespace rf::cli {
namespace {

namespace fs = std::filesystem;

const fs::path kBinFolder = RUNEFACE_BIN_DIR;
// "RF Gothic" (Korean name "RF 고딕") and "RF Batang", cut from Debian's fonts by the build.
const fs::path kTestFonts = RUNEFACE_TEST_FONTS;

TEST(CommandLine, ParsesEachCommandAndItsOptions) {
  const auto apply = ParseCommandLine({"apply", "--id=alice", "--face", "바탕", "--size", "16", "--bold", "--italic",
                                       "--smoothing", "cleartype", "--spacing=-2", "--width", "7", "--include-slash",
                                       "--colour", "ff0000", "--subset", "s.txt", "--sheet", "s.png"});
  ASSERT_TRUE(apply.options) << apply.error;
  const CliOptions& o = *apply.options;
  EXPECT_EQ(o.command, Command::Apply);
  EXPECT_EQ(o.id, "alice");
  EXPECT_EQ(o.face, "바탕");
  EXPECT_EQ(o.size, 16);
  EXPECT_TRUE(o.bold && o.italic && o.includeSlash);
  EXPECT_EQ(o.quality, 5);
  EXPECT_EQ(o.spacing, -2);
  EXPECT_EQ(o.width, 7);
  EXPECT_EQ(o.colour, "ff0000");
  EXPECT_EQ(o.subset, fs::path("s.txt"));
  EXPECT_EQ(o.sheet, fs::path("s.png"));

  EXPECT_EQ(ParseCommandLine({"remove", "--folder", "/x"}).options->command, Command::Remove);
  EXPECT_EQ(ParseCommandLine({"check", "--id", "a", "--no"}).options->answerYes, false);
  EXPECT_EQ(ParseCommandLine({"--version"}).options->command, Command::Version);
  EXPECT_EQ(ParseCommandLine({"apply", "--help"}).options->command, Command::Help);

  // With a font file read as TrueType, --face picks one of its faces.
  const auto pick = ParseCommandLine({"apply", "--id", "a", "--face", "RF Batang", "--font-file", "fonts.TTC"});
  ASSERT_TRUE(pick.options) << pick.error;
  EXPECT_EQ(pick.options->face, "RF Batang");
  EXPECT_EQ(pick.options->fontFile, fs::path("fonts.TTC"));

  // The preview takes the main window's control size unless told otherwise.
  const auto preview = ParseCommandLine({"preview", "--text", "가", "--out", "p.png"});
  ASSERT_TRUE(preview.options) << preview.error;
  EXPECT_EQ(preview.options->previewWidth, 247);
  EXPECT_EQ(preview.options->previewHeight, 48);
}

TEST(CommandLine, RefusesWhatItDoesNotUnderstand) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
#if defined(_WIN32)
  const std::string face = "--face picks a face of a .ttf, .otf, .ttc or .otc file, not of an embedded font";
#else
  const std::string face = "--face picks a face of a .ttf, .otf, .ttc, .otc, .woff or .woff2 file, not of an embedded font";
#endif
  const Case bad[] = {
      {{}, "no command given"},
      {{"frobnicate"}, "unknown command 'frobnicate'"},
      {{"--help=x"}, "unknown command '--help=x'"},
      {{"apply"}, "give the account with either --id or --folder"},                           // no account
      {{"apply", "--id", "a", "--folder", "/x"}, "give the account with either --id or --folder"},  // two accounts
      {{"apply", "--id"}, "--id needs a messenger id"},
      {{"apply", "--id", "a", "--size", "4"}, "--size takes a pixel size from 5 to 27"},
      {{"apply", "--id", "a", "--size", "28"}, "--size takes a pixel size from 5 to 27"},
      {{"apply", "--id", "a", "--size", "12px"}, "--size takes a pixel size from 5 to 27"},
      {{"apply", "--id", "a", "--colour", "red"}, "--colour takes six hexadecimal digits RRGGBB"},
      {{"apply", "--id", "a", "--colour", "12345G"}, "--colour takes six hexadecimal digits RRGGBB"},
      {{"apply", "--id", "a", "--smoothing", "blurry"}, "--smoothing takes default, none, standard, cleartype or cleartype-natural"},
      {{"apply", "--id", "a", "--width", "0"}, "--width takes a character width of at least 1 pixel"},
      {{"apply", "--id", "a", "--spacing", "1001"}, "--spacing takes a number of pixels"},
      {{"apply", "--id", "a", "--face="}, "--face needs a face name"},
      {{"apply", "--id", "a", "--face", "x", "--font-file", "y.eot"}, face},  // an embedded font has no faces to pick
      {{"apply", "--id", "a", "--face", "x", "--font-file", "y"}, face},      // nor has a file of any other extension
      {{"preview", "--text", "a", "--out", "p", "--face", "x", "--font-file", "y.EOT"}, face},
      {{"apply", "--id", "a", "--colour", "000000", "--palette", "p"}, "--colour and --palette exclude each other"},
      {{"apply", "--id", "a", "--bold=yes"}, "--bold takes no value"},
      {{"apply", "--id", "a", "--yes"}, "--yes belongs to the check command"},
      {{"check", "--id", "a", "--yes=1"}, "--yes takes no value"},
      {{"remove", "--id", "a", "--size", "12"}, "option '--size' does not belong to this command"},
      {{"remove", "--id", "a", "--text", "t"}, "option '--text' does not belong to this command"},
      {{"remove", "--id", "a", "stray"}, "option 'stray' does not belong to this command"},
      {{"check", "--id", "a"}, "check needs --yes or --no"},
      {{"apply", "--id", "a", "--unknown"}, "unknown option '--unknown'"},
      {{"apply", "--id", "a", "--text", "t"}, "unknown option '--text'"},  // an option of preview alone
      {{"preview", "--text", "a", "--out", "p", "--sheet", "s.png"}, "unknown option '--sheet'"},
      {{"preview", "--text", "a"}, "preview needs --text and --out"},
      {{"preview", "--id", "a", "--text", "a", "--out", "p"}, "preview needs no account"},
      {{"preview", "--text", "a", "--out", "p", "--preview-size", "2x9"}, "--preview-size takes WIDTHxHEIGHT, 3 to 4096 pixels"},
  };
  for (const auto& [arguments, error] : bad) {
    const auto parsed = ParseCommandLine(arguments);
    EXPECT_FALSE(parsed.options) << (arguments.empty() ? "" : arguments.back());
    EXPECT_EQ(parsed.error, error) << (arguments.empty() ? "" : arguments.back());
  }
}

class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = dir.path() / "Emoticons";
    fs::create_directories(folder);
    out = std::tmpfile();
    err = std::tmpfile();
  }
  void TearDown() override {
    std::fclose(out);
    std::fclose(err);
  }
  int Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin() + 1, {"--folder", folder.string()});
    const auto parsed = ParseCommandLine(arguments);
    if (!parsed.options) return kExitUsage;
    return RunCommand(*parsed.options, kBinFolder, {out, err});
  }
  static std::string Text(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
    return text;
  }
  std::size_t Pictures() const {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) count += entry.path().extension() == ".bmp";
    return count;
  }
  fs::path WriteSubset(std::u16string_view text) {
    const fs::path file = dir.path() / "subset.txt";
    test::WriteBytes(file, test::Utf16Le(text));
    return file;
  }

  test::TempDir dir;
  fs::path folder;
  std::FILE* out = nullptr;
  std::FILE* err = nullptr;
};

TEST_F(CommandTest, AppliesASubsetInAColourAndDrawsTheSheet) {
  const fs::path sheet = dir.path() / "sheet.png";
  EXPECT_EQ(Run({"apply", "--subset", WriteSubset(u"가나다\r\n").string(), "--colour", "0000FF", "--size", "16", "--sheet",
                 sheet.string()}),
            kExitDone);
  EXPECT_EQ(Pictures(), 3u);
  EXPECT_NE(Text(out).find("3개가 적용되었습니다."), std::string::npos);
  EXPECT_EQ(test::ReadBytes(sheet).substr(0, 8), "\x89PNG\r\n\x1A\n");
  EXPECT_EQ(Text(err), "");
}

TEST_F(CommandTest, SaysWhichCharactersWereNotApplied) {
  EXPECT_EQ(Run({"apply", "--subset", WriteSubset(u"가" + std::u16string(1, test::kInklessCharacter)).string()}),
            kExitSomeNotApplied);
  EXPECT_NE(Text(out).find("2개중 1개가 적용되었습니다."), std::string::npos);
}

TEST_F(CommandTest, RemovesAndChecks) {
  ASSERT_EQ(Run({"apply", "--subset", WriteSubset(u"가").string()}), kExitDone);
  EXPECT_EQ(Run({"remove"}), kExitDone);
  EXPECT_EQ(Pictures(), 0u);
  EXPECT_NE(Text(out).find("삭제 완료"), std::string::npos);

  test::WriteBytes(CataloguePath(folder), test::Utf16Le(std::u16string(kCatalogueHeader) +
                                                        FormatItemLine(u"a", u"false", u"f1") + std::u16string(kCatalogueFooter)));
  test::WriteBytes(folder / "f1.bmp", "picture");
  EXPECT_EQ(Run({"check", "--no"}), kExitDone);
  EXPECT_TRUE(fs::exists(folder / "f1.bmp"));
  EXPECT_EQ(Run({"check", "--yes"}), kExitDone);
  EXPECT_TRUE(fs::exists(folder / "Backup" / "f1.bmp"));
  EXPECT_NE(Text(out).find("기존의 한글자 이모티콘이 1개 존재합니다."), std::string::npos);
}

TEST_F(CommandTest, FailsClearlyOnBadFiles) {
  const fs::path palette = dir.path() / "palette.qvp";
  test::WriteBytes(palette, "name only\r\n");
  EXPECT_EQ(Run({"apply", "--palette", palette.string()}), kExitFailure);
  EXPECT_NE(Text(err).find("파일을 읽을 수 없습니다."), std::string::npos);
  EXPECT_EQ(Run({"apply", "--subset", (dir.path() / "missing.txt").string()}), kExitFailure);
  // A font file that is missing, empty or no font at all is refused with its reason.
  test::WriteBytes(dir.path() / "empty.ttf", "");
  test::WriteBytes(dir.path() / "broken.ttf", "not a font at all");
  for (const char* font : {"missing.eot", "empty.ttf", "broken.ttf"}) {
    EXPECT_EQ(Run({"apply", "--font-file", (dir.path() / font).string()}), kExitFailure) << font;
    EXPECT_NE(Text(err).find("지원하지 않는 글꼴 파일이거나 파일을 열수 없습니다."), std::string::npos) << font;
  }
  EXPECT_EQ(Pictures(), 0u);
}

TEST_F(CommandTest, FaceNamesOneOfTheFacesOfAFontFile) {
  const fs::path png = dir.path() / "preview.png";
  auto preview = [&](std::vector<std::string> font) -> std::string {
    fs::remove(png);
    std::vector<std::string> arguments = {"preview", "--text", "가A", "--out", png.string(), "--smoothing", "none"};
    arguments.insert(arguments.end(), font.begin(), font.end());
    const auto parsed = ParseCommandLine(arguments);
    if (!parsed.options) return "usage error: " + parsed.error;
    const int status = RunCommand(*parsed.options, kBinFolder, {out, err});
    return status == kExitDone ? test::ReadBytes(png) : "exit status " + std::to_string(status);
  };
  const std::string collection = (kTestFonts / "pair.ttc").string();
  const std::string gothic = preview({"--font-file", (kTestFonts / "gothic.ttf").string()});
  const std::string batang = preview({"--font-file", (kTestFonts / "batang.ttf").string()});
  ASSERT_EQ(gothic.substr(0, 8), "\x89PNG\r\n\x1A\n") << gothic;
  ASSERT_NE(gothic, batang);

  EXPECT_EQ(preview({"--font-file", collection}), gothic);  // its first face
  EXPECT_EQ(preview({"--font-file", collection, "--face", "RF Batang"}), batang);
  EXPECT_EQ(preview({"--face", "rf gothic", "--font-file", collection}), gothic);
  EXPECT_EQ(preview({"--face", "RF 고딕", "--font-file", collection}), gothic);
  EXPECT_EQ(Text(err), "");

  // A face that the file lacks, even an installed one, fails and names the faces the file has.
  EXPECT_EQ(preview({"--font-file", collection, "--face", "바탕"}), "exit status 1");
  EXPECT_NE(Text(err).find("글꼴 파일에 \"바탕\" 글꼴이 없습니다. 이 파일의 글꼴: RF 고딕, RF Batang"), std::string::npos)
      << Text(err);

  // Apply draws with the face picked.
  EXPECT_EQ(Run({"apply", "--font-file", collection, "--face", "RF Batang", "--subset", WriteSubset(u"가A").string()}),
            kExitDone);
  EXPECT_EQ(Pictures(), 2u);
  EXPECT_EQ(Run({"apply", "--font-file", collection, "--face", "No Such Face", "--subset", WriteSubset(u"가").string()}),
            kExitFailure);
}

TEST_F(CommandTest, APaletteColoursTheCharactersAtRandom) {
  const fs::path palette = dir.path() / "palette.qvp";
  test::WriteBytes(palette, "reds\r\nFF0000\r\n255 0 0\r\n");
  EXPECT_EQ(Run({"apply", "--palette", palette.string(), "--subset", WriteSubset(u"가").string(), "--smoothing", "none"}),
            kExitDone);
  int pictures = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".bmp") continue;
    ++pictures;
    const auto picture = test::ReadBitmap(test::ReadBytes(entry.path()));
    ASSERT_TRUE(picture) << entry.path();
    // Unsmoothed, the palette's one colour is the only ink on white.
    EXPECT_EQ(picture->Colours(), (std::set<test::Rgb>{{255, 0, 0}, {255, 255, 255}}));
  }
  EXPECT_EQ(pictures, 1);
}

TEST_F(CommandTest, DrawsThePreviewOfATextAsAPicture) {
  const fs::path png = dir.path() / "preview.png";
  const auto parsed = ParseCommandLine({"preview", "--text", "가/나", "--out", png.string(), "--preview-size", "120x40", "--colour",
                                        "00FF00"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(RunCommand(*parsed.options, kBinFolder, {out, err}), kExitDone);
  const std::string bytes = test::ReadBytes(png);
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1A\n");
  EXPECT_EQ(bytes.substr(16, 8), std::string("\0\0\0\x78\0\0\0\x28", 8));  // 120 x 40
  EXPECT_FALSE(ParseCommandLine({"preview", "--text", "a"}).options);                      // no --out
  EXPECT_FALSE(ParseCommandLine({"preview", "--id", "a", "--text", "a", "--out", "p"}).options);
  EXPECT_FALSE(ParseCommandLine({"preview", "--text", "a", "--out", "p", "--preview-size", "2x9"}).options);
}

// The account of an id comes from the Wine prefix on Linux; on Windows from the live registry.
#if !defined(_WIN32)
TEST_F(CommandTest, FindsTheAccountOfAnIdInTheWinePrefix) {
  tools::DemoPrefixOptions demo;
  std::string error;
  ASSERT_TRUE(tools::MakeDemoPrefix(dir.path() / "prefix", demo, error)) << error;
  ASSERT_EQ(setenv("WINEPREFIX", (dir.path() / "prefix").c_str(), 1), 0);
  auto run = [&](std::vector<std::string> arguments) {
    return RunCommand(*ParseCommandLine(arguments).options, kBinFolder, {out, err});
  };
  EXPECT_EQ(run({"check", "--id", "DEMO", "--no"}), kExitDone);
  EXPECT_EQ(run({"remove", "--id", "nobody"}), kExitFailure);
  EXPECT_NE(Text(err).find("아이디를 찾을수 없거나"), std::string::npos);
  ASSERT_EQ(setenv("WINEPREFIX", (dir.path() / "no-prefix").c_str(), 1), 0);
  EXPECT_EQ(run({"remove", "--id", "demo"}), kExitFailure);
  EXPECT_NE(Text(err).find("네이트온이 설치되어 있지 않습니다."), std::string::npos);
  unsetenv("WINEPREFIX");
}
#endif

}  // namespace
}  // namespace rf::cli
