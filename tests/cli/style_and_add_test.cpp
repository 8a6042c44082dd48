// The command line's style files and added characters: --add, --style and --save-style.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "platform/codepage.h"
#include "platform/text.h"
#include "style/sha256.h"
#include "style/style_file.h"
#include "support/account_pictures.h"
#include "support/files.h"
#include "support/font_engine.h"
#include "support/temp_dir.h"
#include "support/stream_text.h"
#include "support/temporary_stream.h"

namespace rf::cli {
namespace {

namespace fs = std::filesystem;

const fs::path kBinFolder = RUNEFACE_BIN_DIR;
const fs::path kTestFonts = RUNEFACE_TEST_FONTS;

class StyleCommandTest : public ::testing::Test {
 protected:
  struct Run {
    int status;
    std::string out;
    std::string err;
    std::string outBytes;  // the standard output as written, for a picture
  };
  // Runs the command line with `input` as its standard input.
  Run Command(const std::vector<std::string>& arguments, std::string_view input = {}) {
    std::FILE* const out = test::TemporaryStream();
    std::FILE* const err = test::TemporaryStream();
    std::FILE* const in = test::TemporaryStream();
    if (!input.empty()) std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    const auto parsed = ParseCommandLine(arguments);
    const int status = parsed.options ? RunCommand(*parsed.options, kBinFolder, {out, err, in}) : kExitUsage;
    Run run{status, test::StreamText(out), parsed.options ? test::StreamText(err) : parsed.error.english, test::StreamBytes(out)};
    for (std::FILE* file : {out, err, in}) std::fclose(file);
    return run;
  }
  // Applies into a fresh emoticon folder of its own; its pictures by name.
  std::map<std::u16string, std::string> Apply(std::vector<std::string> options, int expected = kExitDone) {
    const fs::path folder = dir.path() / ("account" + std::to_string(++accounts)) / "Emoticons";
    fs::create_directories(folder.parent_path());  // an account's folder, whose Emoticons Apply makes
    options.insert(options.begin(), {"apply", "--folder", folder.string()});
    const Run run = Command(options);
    EXPECT_EQ(run.status, expected) << run.err;
    return fs::exists(CataloguePath(folder)) ? test::PicturesByName(folder) : std::map<std::u16string, std::string>{};
  }
  fs::path Write(const std::string& name, std::string_view bytes) {
    const fs::path file = dir.path() / name;
    test::WriteBytes(file, bytes);
    return file;
  }
  test::TempDir dir;
  int accounts = 0;
};

// The text's characters that the subset lacks are added once, after it: the default subset's
// 2,905 and 똠 and 뷁; a character it holds, a repetition, a blank or a line break adds nothing.
TEST_F(StyleCommandTest, AddsTheCharactersOfATextThatTheSubsetLacks) {
  const fs::path folder = dir.path() / "Emoticons";
  fs::create_directories(folder);
  const std::string applied = Utf16ToUtf8(test::kDefaultSubsetAndTwoApplied);
  const int status = test::kDefaultSubsetUndrawn == 0 ? kExitDone : kExitSomeNotApplied;
  const Run added = Command({"apply", "--folder", folder.string(), "--add", "-"}, "똠뷁");
  EXPECT_EQ(added.status, status) << added.err;
  EXPECT_NE(added.out.find(applied), std::string::npos) << added.out;
  const auto pictures = test::PicturesByName(folder);
  EXPECT_EQ(pictures.size(), 2907u - test::kDefaultSubsetUndrawn);
  EXPECT_TRUE(pictures.contains(u"똠") && pictures.contains(u"뷁"));

  const Run again = Command({"apply", "--folder", folder.string(), "--add", "-"}, "똠뷁똠 가\r\n뷁\t");
  EXPECT_NE(again.out.find(applied), std::string::npos) << again.out;

  // To a subset of its own, from a file in UTF-16.
  const fs::path subset = Write("subset.txt", test::Utf16Le(u"가나"));
  const fs::path add = Write("add.txt", test::Utf16Le(u"나다\r\n"));
  const Run own = Command({"apply", "--folder", folder.string(), "--subset", subset.string(), "--add", add.string()});
  EXPECT_NE(own.out.find("3개가 적용되었습니다."), std::string::npos) << own.out;
  EXPECT_EQ(test::PicturesByName(folder).size(), 3u);

  // An empty text adds nothing and is no error; a text that cannot be read is.
  EXPECT_EQ(Command({"apply", "--folder", folder.string(), "--subset", subset.string(), "--add", "-"}, "").status, kExitDone);
  const Run unreadable = Command({"apply", "--folder", folder.string(), "--add", (dir.path() / "missing.txt").string()});
  EXPECT_EQ(unreadable.status, kExitFailure);
  EXPECT_NE(unreadable.err.find("missing.txt"), std::string::npos) << unreadable.err;
  EXPECT_EQ(ParseCommandLine({"apply", "--folder", "f", "--subset", "-", "--add", "-"}).error.english,
            "--subset and --add cannot both read the standard input");
}

// --save-style writes what the options describe, and --style gives the same pictures as the
// options did: for every kind of setting, a font file among them, and for a palette with its seed.
TEST_F(StyleCommandTest, ASavedStyleGivesThePicturesOfItsOptions) {
  const fs::path palette = Write("three.qvp", "three\r\nFF0000\r\n00FF00\r\n0000FF\r\n");
  const fs::path subset = Write("subset.txt", test::Utf16Le(u"가나다라마바사A/ "));
  struct Case {
    const char* what;
    std::vector<std::string> options;
    bool random;  // the options alone draw other colours each run
  };
  const Case cases[] = {
      {"the start style", {}, false},
      {"an installed face in its style",
       {"--face", "바탕", "--size", "16", "--bold", "--italic", "--smoothing", "none", "--spacing", "2", "--width", "9"},
       false},
      {"a font file with effects",
       {"--font-file", (kTestFonts / "batang.ttf").string(), "--colour", "3366FF", "--outline", "1", "--outline-colour", "FF0000",
        "--shadow", "2", "--shadow-colour", "00FF00", "--include-slash"},
       false},
      {"a palette", {"--palette", palette.string(), "--smoothing", "none"}, true},
      // The test font holds 가 and A alone: the rest is the fallback face's.
      {"a fallback face", {"--font-file", (kTestFonts / "gothic.ttf").string(), "--fallback-face", "바탕"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> options = c.options;
    options.insert(options.end(), {"--subset", subset.string()});
    const fs::path style = dir.path() / (std::string(c.what) + ".rfstyle");
    std::vector<std::string> saving = options;
    saving.insert(saving.end(), {"--save-style", style.string()});
    const auto saved = Apply(saving);
    ASSERT_FALSE(saved.empty());
    ASSERT_TRUE(fs::exists(style));
    if (!c.random) {
      EXPECT_EQ(Apply(options), saved);
    }
    EXPECT_EQ(Apply({"--style", style.string()}), saved);
  }
  const StyleReading fallback = ReadStyleFile(dir.path() / "a fallback face.rfstyle");
  ASSERT_TRUE(fallback.style);
  EXPECT_EQ(fallback.style->fallbackFace, u"바탕");
  // Beside the style, the option names another.
  const auto beside =
      Apply({"--style", (dir.path() / "a fallback face.rfstyle").string(), "--fallback-face", "none"}, kExitSomeNotApplied);
  EXPECT_EQ(beside.size(), 2u);  // 가 and A: what the font lacks is not applied
}

// Options beside --style win over what it says of the same setting, and leave the rest as it says.
TEST_F(StyleCommandTest, OptionsBesideAStyleWin) {
  const fs::path subset = Write("subset.txt", test::Utf16Le(u"가A"));
  const fs::path style = dir.path() / "look.rfstyle";
  Apply({"--face", "바탕", "--size", "16", "--outline", "1", "--colour", "00FF00", "--subset", subset.string(), "--save-style",
         style.string()});
  const auto beside = Apply({"--style", style.string(), "--size", "20", "--colour", "0000FF"});
  const auto options =
      Apply({"--face", "바탕", "--size", "20", "--outline", "1", "--colour", "0000FF", "--subset", subset.string()});
  EXPECT_EQ(beside, options);
  // Another subset replaces the style's.
  const fs::path other = Write("other.txt", test::Utf16Le(u"나"));
  EXPECT_EQ(Apply({"--style", style.string(), "--subset", other.string()}).size(), 1u);
}

// A style whose font cannot be used is refused, naming the font, before the account is touched;
// so is a style of a later version. Unknown keys are a warning naming them.
TEST_F(StyleCommandTest, RefusesAStyleWhoseFontIsNotItsOwnAndWarnsOfUnknownKeys) {
  const fs::path font = dir.path() / "mine.ttf";
  fs::copy_file(kTestFonts / "gothic.ttf", font);
  const std::string digest = *FileSha256Hex(font);
  const std::string head = "runeface_style = 1\nsubset = 가\n";
  struct Case {
    const char* what;
    std::string text;
    std::string message;  // in the error, or a warning when the run goes on
    int status;
  };
  const Case cases[] = {
      {"its font file", head + "font_file = " + font.string() + "\nfont_sha256 = " + digest + "\n", "", kExitDone},
      {"a file that is not there", head + "font_file = " + (dir.path() / "gone.ttf").string() + "\n", "gone.ttf", kExitFailure},
      {"another file under its name", head + "font_file = " + font.string() + "\nfont_sha256 = " + std::string(64, '0') + "\n",
       "mine.ttf", kExitFailure},
      {"a face this computer lacks", head + "face = No Such Face\n", "No Such Face", kExitFailure},
      {"a fallback face this computer lacks", head + "fallback_face = No Such Face\n", "No Such Face", kExitFailure},
      {"a later version", "runeface_style = 7\n", "버전 7", kExitFailure},
      {"a broken line", head + "size = big\n", "size", kExitFailure},
      {"unknown keys", head + "glow = 3\n", "warning: ", kExitDone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path style = Write("case.rfstyle", c.text);
    const fs::path folder = dir.path() / c.what / "Emoticons";
    fs::create_directories(folder.parent_path());
    const Run run = Command({"apply", "--folder", folder.string(), "--style", style.string()});
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(fs::exists(CataloguePath(folder)), c.status == kExitDone);
  }
  const Run missing = Command(
      {"preview", "--style", (dir.path() / "none.rfstyle").string(), "--text", "가", "--out", (dir.path() / "p.png").string()});
  EXPECT_EQ(missing.status, kExitFailure);
  EXPECT_NE(missing.err.find("스타일 파일을 읽을 수 없습니다."), std::string::npos) << missing.err;
}

// A style is the user's file: never written among an account's, and a preview that writes its
// picture to the standard output writes nothing else there.
TEST_F(StyleCommandTest, AStyleIsWrittenOutsideTheEmoticonFolderOnly) {
  const fs::path folder = dir.path() / "Emoticons";
  fs::create_directories(folder);
  const Run refused = Command({"apply", "--folder", folder.string(), "--save-style", (folder / "look.rfstyle").string()});
  EXPECT_EQ(refused.status, kExitFailure);
  EXPECT_NE(refused.err.find("이모티콘 폴더"), std::string::npos) << refused.err;
  EXPECT_FALSE(fs::exists(folder / "look.rfstyle"));
  EXPECT_FALSE(fs::exists(CataloguePath(folder)));

  const fs::path style = dir.path() / "look.rfstyle";
  const Run preview = Command({"preview", "--text", "가", "--out", "-", "--save-style", style.string()});
  EXPECT_EQ(preview.status, kExitDone) << preview.err;
  EXPECT_EQ(preview.outBytes.substr(0, 8), "\x89PNG\r\n\x1A\n");
  const StyleReading read = ReadStyleFile(style);
  ASSERT_TRUE(read.style);
  EXPECT_EQ(*read.style, Style{});  // the start style, default subset included
}

}  // namespace
}  // namespace rf::cli
