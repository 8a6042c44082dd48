/*
 * Checks the command-line program from its arguments to what it leaves behind: messages, exit
 * status, pictures and catalogue. Some tests stop at ParseCommandLine, which gives either options
 * or an error worded in English and Korean. Others hand the options to RunCommand in this process,
 * with temporary streams for the output and a temporary Emoticons folder as the account. Where the
 * process itself matters, for a full output device or an interrupt, the built runeface-cli is
 * started with fork and execv. Runs within one test share the fixture's folder and streams, so a
 * later run meets what an earlier one left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "catalogue/catalogue_file.h"
#include "catalogue/folder_operation.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/option_table.h"
#include "look/palette_file.h"
#include "platform/codepage.h"
#include "platform/folder_lock.h"
#include "platform/posix/wine_prefix.h"
#include "platform/stop_request.h"
#include "platform/text.h"
#include "session/glyph_setup.h"
#include "support/bitmap_reader.h"
#include "support/files.h"
#include "support/font_engine.h"
#include "support/fonts.h"
#include "support/said_printer.h"
#include "support/temp_dir.h"
#include "support/stream_text.h"
#include "support/temporary_stream.h"
#include "tools/demo_prefix.h"

#include <cstdlib>

#if !defined(_WIN32)
#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/folder_events.h"
#include "support/read_to_end.h"
#endif

namespace rf::cli {
namespace {

namespace fs = std::filesystem;

// The folder of the built program. RunCommand takes it as an argument, and the tests that start a
// real process look for runeface-cli in it.
const fs::path kBinFolder = RUNEFACE_BIN_DIR;
// "RF Gothic" (Korean name "RF 고딕") and "RF Batang", cut from Debian's fonts by the build.
const fs::path kTestFonts = RUNEFACE_TEST_FONTS;

// Values come both joined with an equals sign and as the next argument, and the long call mixes
// the two on purpose: --spacing=-2 also shows that a value may begin with a dash.
TEST(CommandLine, ParsesEachCommandAndItsOptions) {
  const auto apply =
      ParseCommandLine({"apply",    "--id=alice",  "--face",    "바탕",         "--size",  "16",   "--bold",
                        "--italic", "--smoothing", "cleartype", "--spacing=-2", "--width", "7",    "--include-slash",
                        "--colour", "ff0000",      "--subset",  "s.txt",        "--sheet", "s.png"});
  // The options are empty after an error, so they are checked before they are dereferenced; the
  // message then tells which argument was refused.
  ASSERT_TRUE(apply.options) << apply.error;
  const CliOptions& o = *apply.options;
  EXPECT_EQ(o.command, Command::Apply);
  EXPECT_EQ(o.id, u"alice");
  EXPECT_EQ(o.face, u"바탕");
  EXPECT_EQ(o.size, 16);
  EXPECT_TRUE(o.bold && o.italic && o.includeSlash);
  // The value that --smoothing cleartype stands for, in the terms of a Windows font's lfQuality;
  // the test of the defaults further down compares this same option with that field.
  EXPECT_EQ(o.quality, 5);
  EXPECT_EQ(o.spacing, -2);
  EXPECT_EQ(o.width, 7);
  EXPECT_EQ(o.colour, 0x0000FFu);  // red in the low byte
  EXPECT_EQ(o.subset, fs::path("s.txt"));
  EXPECT_EQ(o.sheet, fs::path("s.png"));

  // Parsing does not ask whether the folder is there: a missing one is found out when the command
  // runs, as the test of missing account folders shows.
  EXPECT_EQ(ParseCommandLine({"remove", "--folder", "/x"}).options->command, Command::Remove);
  EXPECT_EQ(ParseCommandLine({"check", "--id", "a", "--no"}).options->answerYes, false);
  EXPECT_EQ(ParseCommandLine({"--version"}).options->command, Command::Version);
  // Without --help this line would be refused for naming no account, so asking for help has to win
  // over that check. The command is remembered in helpFor, which stays empty when --help stands
  // alone.
  EXPECT_EQ(ParseCommandLine({"apply", "--help"}).options->command, Command::Help);
  EXPECT_EQ(ParseCommandLine({"apply", "--help"}).options->helpFor, Command::Apply);
  EXPECT_EQ(ParseCommandLine({"--help"}).options->helpFor, std::nullopt);
  EXPECT_EQ(ParseCommandLine({"faces"}).options->command, Command::Faces);
  // A leading # is allowed. Red 00, green FF and blue 80 are stored with blue highest, so the
  // digits 00ff80 become 0x80FF00.
  EXPECT_EQ(ParseCommandLine({"apply", "--id", "a", "--colour", "#00ff80"}).options->colour, 0x80FF00u);

  // With a font file read as TrueType, --face picks one of its faces.
  const auto pick = ParseCommandLine({"apply", "--id", "a", "--face", "RF Batang", "--font-file", "fonts.TTC"});
  // The extension is in capitals here: whether a file may have faces to pick must be decided
  // without regard to case, or this line would be refused like the embedded fonts below.
  ASSERT_TRUE(pick.options) << pick.error;
  EXPECT_EQ(pick.options->face, u"RF Batang");
  EXPECT_EQ(pick.options->fontFile, fs::path("fonts.TTC"));

  // The preview takes the main window's control size unless told otherwise.
  const auto preview = ParseCommandLine({"preview", "--text", "가", "--out", "p.png"});
  ASSERT_TRUE(preview.options) << preview.error;
  EXPECT_EQ(preview.options->previewWidth, 247);
  EXPECT_EQ(preview.options->previewHeight, 48);
}

// Each error is compared as a whole sentence, so rewording a message, or checking the arguments in
// another order so that a different error comes first, breaks a row here.
TEST(CommandLine, RefusesWhatItDoesNotUnderstand) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
#if defined(_WIN32)
  // The list of extensions in the message depends on the platform: .woff and .woff2 are named in
  // builds for other systems than Windows.
  const std::string face = "--face picks a face of a .ttf, .otf, .ttc or .otc file, not of an embedded font";
#else
  const std::string face = "--face picks a face of a .ttf, .otf, .ttc, .otc, .woff or .woff2 file, not of an embedded font";
#endif
  // The numeric rows sit just beyond the limits: sizes 4 and 28 around 5 to 27, width 0 below 1,
  // spacing 1001 above 1000. 12px and 12345G show that a value must be good to its last character.
  // The same stray option is worded differently by command: --text is unknown to apply, but does
  // not belong to remove.
  const Case bad[] = {
      {{}, "no command given"},
      {{"frobnicate"}, "unknown command 'frobnicate'"},
      {{"--help=x"}, "unknown command '--help=x'"},
      {{"apply"}, "give the account with either --id or --folder"},                                 // no account
      {{"apply", "--id", "a", "--folder", "/x"}, "give the account with either --id or --folder"},  // two accounts
      {{"apply", "--id"}, "--id needs a messenger id"},
      {{"apply", "--id", "a", "--size", "4"}, "--size takes a pixel size from 5 to 27"},
      {{"apply", "--id", "a", "--size", "28"}, "--size takes a pixel size from 5 to 27"},
      {{"apply", "--id", "a", "--size", "12px"}, "--size takes a pixel size from 5 to 27"},
      {{"apply", "--id", "a", "--colour", "red"}, "--colour takes six hexadecimal digits RRGGBB"},
      {{"apply", "--id", "a", "--colour", "12345G"}, "--colour takes six hexadecimal digits RRGGBB"},
      {{"apply", "--id", "a", "--smoothing", "blurry"},
       "--smoothing takes default, none, standard, cleartype or cleartype-natural"},
      {{"apply", "--id", "a", "--width", "0"}, "--width takes a character width from 1 to 1000 pixels"},
      {{"apply", "--id", "a", "--spacing", "1001"}, "--spacing takes a number of pixels from -1000 to 1000"},
      {{"apply", "--id", "a", "--face="}, "--face needs a face name"},
      {{"apply", "--id", "a", "--fallback-face="}, "--fallback-face needs a face name or none"},
      {{"preview", "--text", "a", "--out", "p", "--fallback-face"}, "--fallback-face needs a face name or none"},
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
      {{"preview", "--text", "a", "--out", "p", "--folder", "f"}, "preview needs no account"},
      {{"faces", "--id", "a"}, "faces needs no account"},
      {{"faces", "--face", "굴림"}, "option '--face' does not belong to this command"},
  };
  for (const auto& [arguments, error] : bad) {
    const auto parsed = ParseCommandLine(arguments);
    // The last argument labels a failure. The first row has no arguments, and back() of an empty
    // vector is undefined, hence the test for empty.
    EXPECT_FALSE(parsed.options) << (arguments.empty() ? "" : arguments.back());
    EXPECT_EQ(parsed.error.english, error) << (arguments.empty() ? "" : arguments.back());
  }
}

// The same errors for a Korean user, each value in its place in the sentence.
TEST(CommandLine, TellsAKoreanUserTheUsageErrorsInKorean) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
#if defined(_WIN32)
  const std::string files = ".ttf, .otf, .ttc, .otc";
#else
  const std::string files = ".ttf, .otf, .ttc, .otc, .woff, .woff2";
#endif
  // A selection of the errors above, enough to cover sentences with no value, with one value, and
  // with the option's name at the start, in the middle or absent.
  const Case bad[] = {
      {{}, "명령이 없습니다."},
      {{"frobnicate"}, "알 수 없는 명령입니다: 'frobnicate'"},
      {{"apply", "--id", "a", "--size", "28"}, "--size에는 5부터 27까지의 픽셀 크기를 씁니다."},
      {{"apply", "--id", "a", "--smoothing", "blurry"},
       "--smoothing에는 default, none, standard, cleartype, cleartype-natural 가운데 하나를 씁니다."},
      {{"apply", "--id", "a", "--face", "x", "--font-file", "y.eot"},
       "--face는 " + files + " 파일에 든 글꼴을 고릅니다. 포함 글꼴(.eot 같은 웹폰트)에는 고를 글꼴이 없습니다."},
      {{"remove", "--id", "a", "--size", "12"}, "이 명령에는 '--size' 옵션이 없습니다."},
      {{"faces", "--id", "a"}, "faces 명령에는 계정이 필요 없습니다."},
      {{"apply", "--id", "a", "--bold=yes"}, "--bold 옵션에는 값을 붙이지 않습니다."},
      {{"apply"}, "계정은 --id와 --folder 가운데 하나로 주세요."},
  };
  for (const auto& [arguments, error] : bad) {
    const auto parsed = ParseCommandLine(arguments);
    // The same error object holds both languages; In picks one when the message is shown, so
    // parsing needs no knowledge of the user's language.
    EXPECT_EQ(parsed.error.In(UiLanguage::kKorean), error) << (arguments.empty() ? "" : arguments.back());
  }
}

// Gives each test an empty Emoticons folder and two temporary streams to stand for the standard
// output and the standard error. Tests that want the text of one run alone close a stream and put
// a new one in its place. Whatever they do, out and err must both be open at the end, because
// TearDown closes them.
class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = dir.path() / "Emoticons";
    fs::create_directories(folder);
    out = test::TemporaryStream();
    err = test::TemporaryStream();
  }
  void TearDown() override {
    std::fclose(out);
    std::fclose(err);
  }
  // Puts --folder right behind the command, so the arguments must hold at least the command's
  // name. A line that does not parse returns kExitUsage and writes nothing, while RunCommand can
  // return the same status with a message: a test that means the second has to look at err too.
  // Commands that take no account, such as preview and faces, cannot go through here.
  int Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin() + 1, {"--folder", folder.string()});
    const auto parsed = ParseCommandLine(arguments);
    if (!parsed.options) return kExitUsage;
    return RunCommand(*parsed.options, kBinFolder, {out, err});
  }
  static std::string Text(std::FILE* file) { return test::StreamText(file); }
  // Counts the .bmp files lying directly in the folder. The iterator does not descend, so pictures
  // moved to Backup are not counted; each comparison adds 0 or 1.
  std::size_t Pictures() const {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) count += entry.path().extension() == ".bmp";
    return count;
  }
  // Writes the text as UTF-16LE to the same file each time. A second call therefore replaces the
  // subset that an earlier returned path stands for.
  fs::path WriteSubset(std::u16string_view text) {
    const fs::path file = dir.path() / "subset.txt";
    test::WriteBytes(file, test::Utf16Le(text));
    return file;
  }

  // The folder of the whole test. Files that must lie outside the account, such as subsets, sheets
  // and previews, go straight into it, next to Emoticons.
  test::TempDir dir;
  fs::path folder;
  std::FILE* out = nullptr;
  std::FILE* err = nullptr;
};

// Each message goes to the stream a script expects it on: results and questions (with the answer
// given) on the standard output as they are, warnings and errors on the standard error behind the
// program's name.
TEST(ConsoleMessages, GoEachToItsStream) {
  // One call of Show: the flags of a Windows message box, the answer the console is set to give,
  // the text expected on each stream and the value returned.
  struct Case {
    unsigned flags;
    int answer;
    const char* out;
    const char* err;
    int returned;
  };
  // The answer counts for questions alone: with MB_OK the result is IDOK even where the set answer
  // is IDNO. The last two rows carry the error icon as well as MB_YESNO, and still go to the
  // standard output, so being a question outranks the icon.
  const Case cases[] = {
      {MB_ICONINFORMATION | MB_OK, IDYES, "삭제 완료\n", "", IDOK},
      {MB_ICONWARNING | MB_OK, IDYES, "", "runeface-cli: 삭제 완료\n", IDOK},
      {MB_ICONERROR | MB_OK, IDNO, "", "runeface-cli: 삭제 완료\n", IDOK},
      {MB_YESNO | MB_ICONERROR | MB_DEFBUTTON1, IDYES, "삭제 완료\n→ 예\n", "", IDYES},
      {MB_YESNO | MB_ICONERROR | MB_DEFBUTTON1, IDNO, "삭제 완료\n→ 아니요\n", "", IDNO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    std::FILE* out = test::TemporaryStream();
    std::FILE* err = test::TemporaryStream();
    ConsoleMessageBox messages(out, err, c.answer);
    EXPECT_EQ(messages.Show(u"삭제 완료", c.flags), c.returned);
    // Reads a stream and closes it, so it can be called once for each stream and only after Show
    // has written.
    const auto text = [](std::FILE* file) {
      std::string read = test::StreamText(file);
      std::fclose(file);
      return read;
    };
    EXPECT_EQ(text(out), c.out);
    EXPECT_EQ(text(err), c.err);
  }
}

// Follows a colour all the way from the option to the sheet's pixels. The line break in the subset
// is no character to draw, so three pictures are expected, not four or five.
TEST_F(CommandTest, AppliesASubsetInAColourAndDrawsTheSheet) {
  const fs::path sheet = dir.path() / "sheet.png";
  EXPECT_EQ(Run({"apply", "--subset", WriteSubset(u"가나다\r\n").string(), "--colour", "0000FF", "--size", "16", "--sheet",
                 sheet.string()}),
            kExitDone);
  EXPECT_EQ(Pictures(), 3u);
  EXPECT_NE(Text(out).find("3개가 적용되었습니다."), std::string::npos);
  // The eight bytes that begin a PNG file.
  EXPECT_EQ(test::ReadBytes(sheet).substr(0, 8), "\x89PNG\r\n\x1A\n");
  EXPECT_EQ(Text(err), "");
#if !defined(_WIN32)
  // The sheet shows the pictures in their colours: blue ink on white, nothing red.
  png_image image{};
  // libpng's simplified reader refuses an image whose version is not set before the first call.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, sheet.c_str()));
  // Asks for three bytes a pixel, red first, whatever the file holds. It has to be set before
  // PNG_IMAGE_SIZE, which works out the buffer from the format.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  std::size_t blue = 0;
  std::size_t red = 0;
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    // With blue ink on white, blending leaves the blue channel full and lowers the other two, so
    // even a smoothed edge is never redder than it is blue. Had red and blue been swapped, the ink
    // would be 255, 0, 0 and be counted here.
    red += rgb[i] > rgb[i + 2] ? 1 : 0;
    // Counts pixels of nearly pure ink; the limits leave out the pale blends at the edges of
    // strokes.
    blue += rgb[i + 2] > 200 && rgb[i] < 60 && rgb[i + 1] < 60 ? 1 : 0;
  }
  EXPECT_EQ(red, 0u) << "pixels redder than they are blue";
  EXPECT_GT(blue, 0u) << "no blue ink";
#endif
}

TEST_F(CommandTest, SaysWhichCharactersWereNotApplied) {
  // One character of the two has no ink. The run still counts as useful, with 가 applied, but its
  // status differs from kExitDone so that a script can tell.
  EXPECT_EQ(Run({"apply", "--subset", WriteSubset(u"가" + std::u16string(1, test::kInklessCharacter)).string()}),
            kExitSomeNotApplied);
  EXPECT_NE(Text(out).find("2개중 1개가 적용되었습니다."), std::string::npos);
}

// A character outside the basic plane is two units of UTF-16, neither of which FreeType draws
// alone: the list names the character once, as it is. (GDI draws each half as the font's box for
// a missing glyph.)
#if !defined(_WIN32)
TEST_F(CommandTest, ACharacterOutsideTheBasicPlaneIsListedOnceAsItIs) {
  // The subset holds three UTF-16 units: 가 and the two halves of U+1F600. The expected text has
  // the emoji directly under the heading and a line feed right after it, so two separate codes for
  // the halves would not match.
  EXPECT_EQ(Run({"apply", "--subset", WriteSubset(u"가\U0001F600").string()}), kExitSomeNotApplied);
  EXPECT_NE(Text(out).find("-적용되지 않은 문자-\n\U0001F600\n"), std::string::npos) << Text(out);
}
#endif

TEST_F(CommandTest, RemovesAndChecks) {
  ASSERT_EQ(Run({"apply", "--subset", WriteSubset(u"가").string()}), kExitDone);
  EXPECT_EQ(Run({"remove"}), kExitDone);
  EXPECT_EQ(Pictures(), 0u);
  EXPECT_NE(Text(out).find("삭제 완료"), std::string::npos);

  // A catalogue with one item whose name is the single letter a. That is what check looks for, the
  // short names that would stand in the way of applied characters.
  test::WriteBytes(CataloguePath(folder), test::Utf16Le(std::u16string(kCatalogueHeader) + FormatItemLine(u"a", u"false", u"f1") +
                                                        std::u16string(kCatalogueFooter)));
  // The content need not be a bitmap: the test follows the file by its name, from the account's
  // folder to Backup.
  test::WriteBytes(folder / "f1.bmp", "picture");
  // Answering no comes first because it must leave the file in place for the second run, which
  // answers yes and moves it.
  EXPECT_EQ(Run({"check", "--no"}), kExitDone);
  EXPECT_TRUE(fs::exists(folder / "f1.bmp"));
  EXPECT_EQ(Run({"check", "--yes"}), kExitDone);
  EXPECT_TRUE(fs::exists(folder / "Backup" / "f1.bmp"));
  EXPECT_NE(Text(out).find("기존의 한글자 이모티콘이 1개 존재합니다."), std::string::npos);
}

TEST_F(CommandTest, FailsClearlyOnBadFiles) {
  const fs::path palette = dir.path() / "palette.qvp";
  // A palette begins with its name, so this file has a name and no colours, and is refused instead
  // of being read as an empty palette.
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
  // None of the failures above drew a picture, so the files are read before Apply begins to write.
  EXPECT_EQ(Pictures(), 0u);
  // A subset file that is no text is refused, never applied as an empty subset over the pictures
  // of the last run; one in UTF-16BE is read.
  ASSERT_EQ(Run({"apply", "--subset", WriteSubset(u"가나").string()}), kExitDone);
  const fs::path subset = dir.path() / "subset.txt";
  // The first unit is a zero, which no text file has. Read leniently this could pass for an empty
  // subset, and applying that would wipe the two pictures just made.
  test::WriteBytes(subset, test::Utf16Le(std::u16string(1, u'\0') + u"가"));
  EXPECT_EQ(Run({"apply", "--subset", subset.string()}), kExitFailure);
  EXPECT_NE(Text(err).find(subset.string() + "\n텍스트 파일이 아니거나 지원하지 않는 인코딩입니다."), std::string::npos);
  // The refused run left the two pictures of the run before it.
  EXPECT_EQ(Pictures(), 2u);
  // The same file now holds one character with the high byte first. One picture afterwards shows
  // both that it was decoded and that Apply replaces the earlier pictures instead of adding to
  // them.
  test::WriteBytes(subset, test::Utf16Be(u"다"));
  EXPECT_EQ(Run({"apply", "--subset", subset.string()}), kExitDone);
  EXPECT_EQ(Pictures(), 1u);
}

// Compares whole PNG files: the same face drawn from its own file and from the collection must
// give the same bytes.
TEST_F(CommandTest, FaceNamesOneOfTheFacesOfAFontFile) {
  const fs::path png = dir.path() / "preview.png";
  // Returns the picture's bytes, or words describing the failure, so that one string comparison
  // serves for both and a mismatch prints what went wrong. It parses the line itself because Run
  // would add --folder, which preview refuses.
  auto preview = [&](std::vector<std::string> font) -> std::string {
    // Removes the last picture, so that a run that wrote nothing cannot pass with the bytes of the
    // run before it.
    fs::remove(png);
    std::vector<std::string> arguments = {"preview", "--text", "가A", "--out", png.string(), "--smoothing", "none"};
    arguments.insert(arguments.end(), font.begin(), font.end());
    const auto parsed = ParseCommandLine(arguments);
    if (!parsed.options) return "usage error: " + parsed.error.english;
    const int status = RunCommand(*parsed.options, kBinFolder, {out, err});
    return status == kExitDone ? test::ReadBytes(png) : "exit status " + std::to_string(status);
  };
  const std::string collection = (kTestFonts / "pair.ttc").string();
  const std::string gothic = preview({"--font-file", (kTestFonts / "gothic.ttf").string()});
  const std::string batang = preview({"--font-file", (kTestFonts / "batang.ttf").string()});
  ASSERT_EQ(gothic.substr(0, 8), "\x89PNG\r\n\x1A\n") << gothic;
  // If the two faces drew alike, the comparisons below would hold whichever face was picked.
  ASSERT_NE(gothic, batang);

  EXPECT_EQ(preview({"--font-file", collection}), gothic);  // its first face
  EXPECT_EQ(preview({"--font-file", collection, "--face", "RF Batang"}), batang);
  // The face may come before the file it belongs to, in any case of its Latin letters, and in the
  // next line by its Korean name.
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

// The pictures that the last Apply left, by their characters, as the catalogue names them.
std::map<char16_t, test::BitmapPicture> AppliedPictures(const fs::path& folder) {
  // Reads the catalogue instead of the folder, because the picture files do not carry their
  // characters in their names. Items with longer names, such as a user's own emoticons, are passed
  // over, and a picture that cannot be read is left out of the map.
  std::map<char16_t, test::BitmapPicture> pictures;
  const std::u16string catalogue = test::ReadUtf16Le(CataloguePath(folder));
  // Each item is the text from its two tabs to the next line end. The search goes on from at + 1,
  // since starting at the same place would find the same item for ever.
  for (std::size_t at = catalogue.find(u"\t\t<item"); at != std::u16string::npos; at = catalogue.find(u"\t\t<item", at + 1)) {
    const auto item = ParseItemLine(catalogue.substr(at, catalogue.find(u"\r\n", at) - at));
    if (!item || item->name.size() != 1) continue;
    if (auto picture = test::ReadBitmap(test::ReadBytes(folder / Utf16ToPath(item->file + u".bmp"))))
      pictures[item->name[0]] = *picture;
  }
  return pictures;
}

// A picture's ink, cut to the box that holds it: the glyph, wherever its cell put it.
std::vector<test::Rgb> InkOf(const test::BitmapPicture& picture) {
  constexpr test::Rgb kWhite{255, 255, 255};
  // The box starts inside out, so the first pixel of ink sets all four sides. A picture with no
  // ink keeps bottom at -1 and top at its height; the loops below then do not run and the result
  // is empty.
  int left = picture.width, top = picture.height, right = -1, bottom = -1;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.At(x, y) == kWhite) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  }
  // A box 2 wide and 3 high gives 3 rows of 2 + 1 pixels, 9 in all; one 3 wide and 2 high gives 2
  // rows of 3 + 1, so 8. Without the white pixel after each row both would have 6 and could
  // compare equal.
  std::vector<test::Rgb> ink;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) ink.push_back(picture.At(x, y));
    ink.push_back(kWhite);  // the rows apart, so that boxes of other shapes differ
  }
  return ink;
}

// A Latin font lacks Hangul: its 가 is the fallback face's own, and the result says so; with no
// fallback face it is not applied and is named as lacking.
TEST_F(CommandTest, TheFallbackFaceDrawsWhatTheFontLacksAndTheResultSaysWhich) {
  const std::string subset = WriteSubset(u"가A").string();
  // Each run gets a new standard output, since its text is compared from the first character on.
  // The standard error is kept through the runs, so that one check afterwards covers the warnings
  // of them all.
  const auto apply = [&](std::vector<std::string> options) {
    std::fclose(out);
    out = test::TemporaryStream();
    std::vector<std::string> arguments = {"apply", "--subset", subset};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return Run(arguments);
  };
  // The references: 가 as 굴림 and as 바탕 draw it when chosen directly. Comparing the ink alone allows
  // for a cell of another size around the glyph, as may come from the Latin font's measures.
  std::map<std::string, std::vector<test::Rgb>> hangulOf;  // 가 in each face itself
  for (const char* face : {"굴림", "바탕"}) {
    ASSERT_EQ(apply({"--face", face}), kExitDone) << face;
    hangulOf[face] = InkOf(AppliedPictures(folder).at(u'가'));
  }
  // The two faces must draw 가 differently, or the cases below could not tell which of them was
  // used.
  ASSERT_NE(hangulOf["굴림"], hangulOf["바탕"]);

  struct Case {
    std::vector<std::string> fallback;
    int status;
    const char* said;
    const char* drawnBy;  // the face whose 가 the picture is; null: none
  };
  const Case cases[] = {
      {{}, kExitDone, "2개가 적용되었습니다.\n\n1개는 대체 글꼴(굴림)로 그렸습니다.\n가\n", "굴림"},
      {{"--fallback-face", "바탕"}, kExitDone, "2개가 적용되었습니다.\n\n1개는 대체 글꼴(바탕)로 그렸습니다.\n가\n", "바탕"},
      {{"--fallback-face", "none"},
       kExitSomeNotApplied,
       "2개중 1개가 적용되었습니다.\n\n-적용되지 않은 문자-\n가\n\n1개는 글꼴에 없어 적용되지 않았습니다(대체 글꼴 없음).\n가\n",
       nullptr},
  };
  for (const Case& c : cases) {
    // The font file has A but lacks 가, so one character goes the usual way and the other depends
    // on the fallback.
    std::vector<std::string> options = {"--font-file", test::kDejaVuSans.string()};
    options.insert(options.end(), c.fallback.begin(), c.fallback.end());
    SCOPED_TRACE(c.fallback.empty() ? "the default" : c.fallback.back());
    EXPECT_EQ(apply(options), c.status);
    // The result ends with the path of the catalogue, which changes from run to run, so the
    // comparison stops before it.
    EXPECT_EQ(Text(out).substr(0, Text(out).find("catalogue: ")), c.said);
    const auto pictures = AppliedPictures(folder);
    EXPECT_TRUE(pictures.contains(u'A'));
    // An assertion, because the at() below throws when the picture is missing.
    ASSERT_EQ(pictures.contains(u'가'), c.drawnBy != nullptr);
    if (c.drawnBy != nullptr) {
      EXPECT_EQ(InkOf(pictures.at(u'가')), hangulOf[c.drawnBy]);
    }
  }
  EXPECT_EQ(Text(err), "");

  // A face it does not know is refused as --face refuses one.
  EXPECT_EQ(apply({"--fallback-face", "Batnag"}), kExitUsage);
  EXPECT_NE(Text(err).find("runeface-cli: unknown face 'Batnag'; the nearest known faces: Batang\n"), std::string::npos)
      << Text(err);
}

TEST_F(CommandTest, APaletteColoursTheCharactersAtRandom) {
  const fs::path palette = dir.path() / "palette.qvp";
  // After the name come two notations of the same red, six hexadecimal digits and three decimal
  // numbers. Whichever entry the random choice takes, the picture has the same colour, so the test
  // does not depend on chance.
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
  const auto parsed =
      ParseCommandLine({"preview", "--text", "가/나", "--out", png.string(), "--preview-size", "120x40", "--colour", "00FF00"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(RunCommand(*parsed.options, kBinFolder, {out, err}), kExitDone);
  const std::string bytes = test::ReadBytes(png);
  // The signature takes 8 bytes, then the first chunk has 4 of length and 4 of type, so width and
  // height stand at bytes 16 to 23. More than 24 bytes are needed for the reads below.
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1A\n");
  // Both numbers are stored high byte first: 0x78 is 120 and 0x28 is 40. The length 8 is given
  // because the zero bytes would otherwise end the string at once.
  EXPECT_EQ(bytes.substr(16, 8), std::string("\0\0\0\x78\0\0\0\x28", 8));  // 120 x 40
  EXPECT_FALSE(ParseCommandLine({"preview", "--text", "a"}).options);      // no --out
  EXPECT_FALSE(ParseCommandLine({"preview", "--id", "a", "--text", "a", "--out", "p"}).options);
  EXPECT_FALSE(ParseCommandLine({"preview", "--text", "a", "--out", "p", "--preview-size", "2x9"}).options);
}

// A letter spacing beyond what the size allows is used as the window's spin stops it, and the
// warning names the value used; one within it says nothing.
TEST_F(CommandTest, ASpacingCutToHalfTheSizeIsTold) {
  // The options always begin with --spacing and its value, so options[1] is the value and names
  // the case in a failure.
  struct Case {
    std::vector<std::string> options;
    std::string warning;  // empty: none
  };
  // Half the size is rounded down: 12 gives 6 and 5 gives 2. A spacing of exactly 6 is within the
  // limit and silent. The limit is for positive values; -1000 passes without a warning.
  const Case cases[] = {
      {{"--spacing", "100"}, "runeface-cli: warning: --spacing 100 is cut to 6, half the size of 12 pixels\n"},
      {{"--spacing", "4", "--size", "5"}, "runeface-cli: warning: --spacing 4 is cut to 2, half the size of 5 pixels\n"},
      {{"--spacing", "6"}, ""},
      {{"--spacing", "-1000"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options[1]);
    // A stream of its own for each case, since the warning is compared as the whole text and an
    // expected empty text must really mean silence.
    std::FILE* const errors = test::TemporaryStream();
    ASSERT_NE(errors, nullptr);
    std::vector<std::string> arguments{"apply", "--folder", folder.string(), "--subset", WriteSubset(u"가").string()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const auto parsed = ParseCommandLine(arguments);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(RunCommand(*parsed.options, kBinFolder, {out, errors}), kExitDone);
    EXPECT_EQ(Text(errors), c.warning);
    std::fclose(errors);
  }
}

// The defaults that the help names are the program's own start: given as arguments, they make
// the font and colour that the windows start with.
TEST_F(CommandTest, TheDefaultsTheHelpNamesAreWhatTheProgramStartsWith) {
  // A preview that needs nothing else, to which the loop adds each option that the help shows with
  // a default. An option given a default in the table must therefore be one that preview accepts,
  // or the line does not parse.
  std::vector<std::string> line = {"preview", "--text", "t", "--out", "o.png"};
  for (const OptionRow& option : OptionTable()) {
    if (!option.shownDefault.empty()) line.insert(line.end(), {std::string(option.name), std::string(option.shownDefault)});
  }
  const auto parsed = ParseCommandLine(line);
  ASSERT_TRUE(parsed.options) << parsed.error;
  const CliOptions& given = *parsed.options;
  // The four values compared below have to come from the table: if one of these rows lost its
  // default, the test would fail here instead of reading an empty optional.
  ASSERT_TRUE(given.face && given.size && given.quality && given.colour);

  ConsoleMessageBox messages(out, err, IDYES);
  // Sets up the font and colours as the windows do at their start, to have something independent
  // of the option table to compare with.
  GlyphSetup start(CatalogueContext{folder, messages});
  ASSERT_TRUE(start.UseStartFont());
  EXPECT_EQ(*given.face, start.font.FaceName());
  // In a Windows LOGFONT a negative height is the height of the characters without their inner
  // leading, so a pixel size of 12 is held as -12.
  EXPECT_EQ(-*given.size, start.font.LogFont().lfHeight);
  EXPECT_EQ(*given.quality, start.font.LogFont().lfQuality);
  EXPECT_EQ(*given.colour, start.colours.Colour());
}

TEST_F(CommandTest, AFaceThatItDoesNotKnowIsAUsageErrorNamingTheNearest) {
  // A catalogue with an item of the user's, compared byte for byte at the end to show that a
  // refused face leaves the account alone.
  const std::string catalogue =
      test::Utf16Le(std::u16string(kCatalogueHeader) + FormatItemLine(u"a", u"false", u"f1") + std::u16string(kCatalogueFooter));
  test::WriteBytes(CataloguePath(folder), catalogue);
  const fs::path png = dir.path() / "preview.png";
  struct Case {
    const char* face;
    const char* nearest;  // the faces named, nearest first; empty: none is close
  };
  // Shows how near a name must be: one letter missing, two swapped or one replaced still finds a
  // face, and the case of letters does not count. A bare x is part of many names, but too short to
  // be close to one.
  const Case unknown[] = {
      {"NoSuchFace", ""},
      {"Arial", ""},                        // no Korean face is called anything like it
      {"x", ""},                            // one letter is held by many names, close to none
      {"nanumgotic", "NanumGothic"},        // a letter short
      {"Batnag", "Batang"},                 // two letters swapped
      {"굴림채", "굴림, 굴림체"},           // a face whose name it holds, then one a letter off
      {"나늄고딕", "나눔고딕"},             // the Korean name of an installed family
      {"NANUMMYEONGJOO", "NanumMyeongjo"},  // in any case
  };
  for (const auto& [face, nearest] : unknown) {
    // A new stream for each face, so that the suggestion found belongs to this run and not to the
    // one before.
    std::fclose(err);
    err = test::TemporaryStream();
    EXPECT_EQ(Run({"apply", "--face", face, "--subset", WriteSubset(u"가").string()}), kExitUsage) << face;
    const std::string error = Text(err);
    EXPECT_NE(error.find(std::string("runeface-cli: unknown face '") + face + "'"), std::string::npos) << error;
    // The line feed belongs to the expected text: it makes sure that the list of names ends there
    // and no further face is suggested.
    EXPECT_NE(error.find(*nearest == '\0' ? std::string("; no known face has a name close to it\n")
                                          : std::string("; the nearest known faces: ") + nearest + "\n"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("Try 'runeface-cli faces'"), std::string::npos) << error;
    const auto preview = ParseCommandLine({"preview", "--face", face, "--text", "가", "--out", png.string()});
    EXPECT_EQ(RunCommand(*preview.options, kBinFolder, {out, err}), kExitUsage) << face;
  }
  // Nothing was drawn or changed.
  EXPECT_EQ(Pictures(), 0u);
  EXPECT_EQ(test::ReadBytes(CataloguePath(folder)), catalogue);
  EXPECT_FALSE(fs::exists(png));

  // The Windows Korean names, in either language, the installed families, and any name compared
  // as the font system compares them: without regard to blanks or the case of Latin letters.
  for (const char* face : {"굴림", "굴림체", "돋움", "돋움체", "바탕", "바탕체", "궁서", "궁서체", "맑은 고딕", "Gulim", "BATANG",
                           "malgungothic", "NanumGothic", "nanum gothic", "DejaVu Sans"}) {
    // Success alone is checked here. Which family stands in for a Windows name is left to the test
    // of the faces command.
    const auto preview = ParseCommandLine({"preview", "--face", face, "--text", "가", "--out", png.string()});
    EXPECT_EQ(RunCommand(*preview.options, kBinFolder, {out, err}), kExitDone) << face;
  }
}

TEST_F(CommandTest, FacesListsTheWindowsNamesWithTheirFamiliesThenTheInstalledFamilies) {
  const auto parsed = ParseCommandLine({"faces"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  ASSERT_EQ(RunCommand(*parsed.options, kBinFolder, {out, err}), kExitDone);
  std::vector<std::string> lines;
  const std::string listing = Text(out);
  // Cuts the listing at its line feeds. The loop ends when no further one is found, so a last line
  // without a line feed would not be counted.
  for (std::size_t start = 0, end; (end = listing.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(listing.substr(start, end - start));
  }
  // Nine faces, each by its Korean and then its English name, in the order in which they must lead
  // the listing.
  const std::vector<std::string> windows = {"굴림",   "Gulim",    "굴림체", "GulimChe",   "돋움",      "Dotum",
                                            "돋움체", "DotumChe", "바탕",   "Batang",     "바탕체",    "BatangChe",
                                            "궁서",   "Gungsuh",  "궁서체", "GungsuhChe", "맑은 고딕", "Malgun Gothic"};
  // Guarantees that the loop below stays inside lines, and that at least one installed family
  // follows.
  ASSERT_GT(lines.size(), windows.size());
  // The tab is part of what is compared: without it 굴림체 would pass for 굴림.
  for (std::size_t i = 0; i < windows.size(); ++i) EXPECT_TRUE(lines[i].starts_with(windows[i] + "\t")) << lines[i];
  EXPECT_EQ(lines[0], "굴림\tNanumGothic");
  EXPECT_EQ(lines[8], "바탕\tUnBatang");
  // Then each family by its first name, followed by its other names, the Korean ones that fontconfig
  // reads from the font among them, each with the first after a tab. Every one is a face that
  // --face takes.
  const std::vector<std::string> installed(lines.begin() + static_cast<std::ptrdiff_t>(windows.size()), lines.end());
  for (const char* line :
       {"NanumGothic", "나눔고딕\tNanumGothic", "NanumMyeongjo", "나눔명조\tNanumMyeongjo", "UnBatang", "은 바탕\tUnBatang"}) {
    EXPECT_NE(std::ranges::find(installed, line), installed.end()) << line;
  }
  const auto first = std::ranges::find(installed, "NanumGothic");
  ASSERT_NE(first, installed.end());
  // The other names follow directly after the family's first name, so the order matters and not
  // just their presence.
  EXPECT_EQ(*(first + 1), "나눔고딕\tNanumGothic");
  for (const std::string& line : installed) {
    // Without a tab, find gives npos and substr the whole line, so family equals line for a first
    // name. For 나눔고딕, a tab and NanumGothic, family is 나눔고딕 and the part after the tab must have a
    // line of its own.
    const std::string family = line.substr(0, line.find('\t'));
    if (family != line) {
      EXPECT_NE(std::ranges::find(installed, line.substr(family.size() + 1)), installed.end()) << line;
    }
    const auto preview =
        ParseCommandLine({"preview", "--face", family, "--text", "가", "--out", (dir.path() / "p.png").string()});
    ASSERT_TRUE(preview.options) << family;
    // Draws with each listed name, so the listing cannot promise a face that --face would refuse.
    EXPECT_EQ(RunCommand(*preview.options, kBinFolder, {out, err}), kExitDone) << family;
  }
}

TEST_F(CommandTest, AContactSheetThatCannotBeWrittenIsFoundOutBeforeTheAccountIsTouched) {
  const std::string catalogue =
      test::Utf16Le(std::u16string(kCatalogueHeader) + FormatItemLine(u"a", u"false", u"f1") + std::u16string(kCatalogueFooter));
  test::WriteBytes(CataloguePath(folder), catalogue);
  const fs::path aFile = dir.path() / "a-file";
  test::WriteBytes(aFile, "not a folder");
  // Three ways for a path to be unusable: its folder is missing, its parent is a file, and the
  // path is itself a folder.
  for (const fs::path& sheet : {dir.path() / "no-such-folder" / "sheet.png", aFile / "sheet.png", dir.path()}) {
    std::fclose(err);
    err = test::TemporaryStream();
    EXPECT_EQ(Run({"apply", "--subset", WriteSubset(u"가나").string(), "--sheet", sheet.string()}), kExitFailure) << sheet;
    EXPECT_NE(Text(err).find("runeface-cli: cannot create " + sheet.string()), std::string::npos) << Text(err);
    EXPECT_EQ(Pictures(), 0u) << sheet;
    // The user's catalogue is unchanged and no picture was made, so the sheet's path is tried
    // before Apply starts and not when the sheet is saved after it.
    EXPECT_EQ(test::ReadBytes(CataloguePath(folder)), catalogue) << sheet;
  }
  EXPECT_EQ(test::ReadBytes(aFile), "not a folder");
  // Apply reports its result on the standard output, so an empty one confirms that it never got
  // that far.
  EXPECT_EQ(Text(out), "");
}

TEST_F(CommandTest, APreviewThatCannotBeWrittenNamesTheFileAndTheSystemsReason) {
  for (const fs::path& png : {dir.path() / "no-such-folder" / "p.png", dir.path()}) {
    std::fclose(err);
    err = test::TemporaryStream();
    const auto parsed = ParseCommandLine({"preview", "--text", "가", "--out", png.string()});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(RunCommand(*parsed.options, kBinFolder, {out, err}), kExitFailure) << png;
    const std::string said = Text(err);
    const std::string expected = "runeface-cli: cannot write " + png.string() + ": ";
    const auto at = said.find(expected);
    ASSERT_NE(at, std::string::npos) << said;
    // The reason runs from the end of the expected words to the line feed. With the message at 0,
    // 40 characters of expected text and the line feed at 65, that is 65 - 0 - 40 = 25 characters.
    // Its wording comes from the system, so it only has to be there.
    const std::string reason = said.substr(at + expected.size(), said.find('\n', at) - at - expected.size());
    EXPECT_FALSE(reason.empty()) << said;
  }
  // The missing folder is not created as a side effect of trying to write into it.
  EXPECT_FALSE(fs::exists(dir.path() / "no-such-folder"));
}

// A contact sheet or a preview never lands on one of an account's own files, however its name
// reaches it: refused as a usage error naming the file, before anything is drawn or written.
TEST_F(CommandTest, AnOutputFileNeverLandsOnTheAccountsOwnFiles) {
  test::WriteBytes(CataloguePath(folder),
                   test::Utf16Le(std::u16string(kCatalogueHeader) + FormatItemLine(u"a", u"false", u"mine") +
                                 std::u16string(kCatalogueFooter)));
  fs::create_directories(folder / "Backup");
  fs::create_directories(dir.path() / "other");
  // Besides the catalogue written above: its backups and lock, a generated picture, the picture
  // that the item mine refers to, and an older file in Backup. Each holds its own name, so one
  // file written over another would be noticed.
  for (const char* name : {"emoticons_u.sm.bak", "emoticons_u.sm.bak.list", "emoticons_u.sm.lock", "_QV!0000ABCD.bmp", "mine.gif",
                           "Backup/old.bmp"}) {
    test::WriteBytes(folder / name, std::string("the account's ") + name);
  }
  std::vector<fs::path> own;
  // Collects the files with those in Backup, before the symbolic links and before any run, to
  // compare each one after each refusal.
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) own.push_back(entry.path());
  }
  std::map<fs::path, std::string> before;
  for (const fs::path& file : own) before[file] = test::ReadBytes(file);

  // Spellings in another case are in the list because on Windows they reach the same file, and the
  // refusal must not depend on the file system at hand. Names that do not exist yet are refused as
  // well, when they are names that the account would use.
  std::vector<fs::path> refused = {
      folder / "emoticons_u.sm",
      folder / "EMOTICONS_U.SM",  // the catalogue in another spelling
      folder / "emoticons_u.sm.bak",
      folder / "Emoticons_U.sm.Bak.List",
      folder / "emoticons_u.sm.lock",
      folder / "_qv!0000abcd.bmp",
      folder / "_QV!00001234.bmp",  // a generated picture's name, though none is there yet
      folder / "MINE.GIF",          // the user's picture that an item names
      folder / "mine.jpg",          // the name under which the item's picture would be found
      folder / "Backup" / "old.bmp",
      folder / "backup" / "new.png",  // anything in the Backup folder
      dir.path() / "other" / ".." / "Emoticons" / "emoticons_u.sm",
  };
#if !defined(_WIN32)
  // A link outside the account that leads to the catalogue, and a second way into the whole
  // folder. A comparison of the paths as written would miss both; the last entry also differs in
  // case.
  fs::create_symlink(CataloguePath(folder), dir.path() / "link.png");
  fs::create_directory_symlink(folder, dir.path() / "folder-link");
  refused.push_back(dir.path() / "link.png");
  refused.push_back(dir.path() / "folder-link" / "Emoticons_u.sm");
#endif
  const std::string subset = WriteSubset(u"가").string();
  // Starts at 1 and not 0: _QV!0000ABCD.bmp, written above, lies in the folder, while old.bmp is
  // below it in Backup and does not count.
  const std::size_t pictures = Pictures();
  for (const fs::path& file : refused) {
    // Each path is tried as a sheet and as a preview. The preview names no account, so there the
    // emoticon folder has to be recognised from the output path alone.
    for (const bool sheet : {true, false}) {
      std::fclose(err);
      err = test::TemporaryStream();
      const auto parsed =
          sheet ? ParseCommandLine({"apply", "--folder", folder.string(), "--subset", subset, "--sheet", file.string()})
                : ParseCommandLine({"preview", "--text", "가", "--out", file.string()});
      ASSERT_TRUE(parsed.options) << parsed.error;
      EXPECT_EQ(RunCommand(*parsed.options, kBinFolder, {out, err}), kExitUsage)
          << file << (sheet ? " as a sheet" : " as a preview");
      EXPECT_NE(Text(err).find("runeface-cli: will not write " + file.string() + ": "), std::string::npos) << Text(err);
      EXPECT_EQ(Pictures(), pictures) << file;
      // Every file is read again after each run, so a failure names the output path that did the
      // damage.
      for (const fs::path& kept : own) EXPECT_EQ(test::ReadBytes(kept), before[kept]) << kept << " after " << file;
      EXPECT_FALSE(fs::exists(folder / "backup" / "new.png"));
    }
  }
  EXPECT_EQ(Text(out), "");

  // Any other name is written, in the account's folder too.
  for (const fs::path& file : {dir.path() / "sheet.png", folder / "sheet.png"}) {
    EXPECT_EQ(Run({"apply", "--subset", subset, "--sheet", file.string()}), kExitDone) << Text(err);
    EXPECT_EQ(test::ReadBytes(file).substr(0, 8), "\x89PNG\r\n\x1A\n");
    // Removes the sheet, so that the signature found after the preview comes from a file the
    // preview made.
    fs::remove(file);
    const auto preview = ParseCommandLine({"preview", "--text", "가", "--out", file.string()});
    EXPECT_EQ(RunCommand(*preview.options, kBinFolder, {out, err}), kExitDone) << Text(err);
    EXPECT_EQ(test::ReadBytes(file).substr(0, 8), "\x89PNG\r\n\x1A\n");
  }
}

// A --folder that does not exist is a mistake, except for the emoticon folder of an account that
// has stored no emoticon yet, which Apply makes.
TEST_F(CommandTest, AFolderThatIsNotThereIsRefusedUnlessItIsAnEmoticonFolderToMake) {
  const std::string subset = WriteSubset(u"가").string();
  // The first has a parent that exists but a misspelt name; the second has the right name but no
  // parent. Either one alone is reason enough to refuse.
  for (const fs::path& missing : {dir.path() / "Emoticonz", dir.path() / "nowhere" / "Emoticons"}) {
    for (const std::vector<std::string>& command :
         std::vector<std::vector<std::string>>{{"apply", "--subset", subset}, {"remove"}, {"check", "--no"}}) {
      std::fclose(err);
      err = test::TemporaryStream();
      std::vector<std::string> arguments = command;
      // Added by hand, since Run would point the command at the fixture's own folder, which
      // exists.
      arguments.insert(arguments.begin() + 1, {"--folder", missing.string()});
      EXPECT_EQ(RunCommand(*ParseCommandLine(arguments).options, kBinFolder, {out, err}), kExitUsage) << missing;
      EXPECT_NE(Text(err).find("runeface-cli: no such account folder: " + missing.string() + "\n"), std::string::npos)
          << Text(err);
    }
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(fs::exists(missing.parent_path() / "nowhere"));
  }

  // In a folder that exists, in any case.
  fs::create_directories(dir.path() / "account");
  // The one missing folder that is accepted: its parent exists and its name is Emoticons apart
  // from the case. Apply makes it and puts a catalogue in.
  const fs::path made = dir.path() / "account" / "emoticons";
  EXPECT_EQ(
      RunCommand(*ParseCommandLine({"apply", "--folder", made.string(), "--subset", subset}).options, kBinFolder, {out, err}),
      kExitDone)
      << Text(err);
  EXPECT_TRUE(fs::exists(CataloguePath(made)));
}

#if !defined(_WIN32)
// A folder that the system cannot be asked about is told with the system's reason, not as missing.
TEST_F(CommandTest, AnAccountFolderThatCannotBeLookedAtSaysWhy) {
  // Folders of 200 letters are added until the path has more than 5000 bytes. Each name alone is
  // within the usual limit of 255, but the whole is beyond the 4096 that Linux takes, so asking
  // about it fails with an error other than not found.
  fs::path tooLong = dir.path();
  while (tooLong.native().size() <= 5000) tooLong /= std::string(200, 'a');
  tooLong /= "Emoticons";
  const auto parsed = ParseCommandLine({"apply", "--folder", tooLong.string()});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(RunCommand(*parsed.options, kBinFolder, {out, err}), kExitFailure);
  const std::string said = Text(err);
  // The system's own words for the error, taken from the standard library so that the test does
  // not depend on how they are phrased.
  EXPECT_NE(said.find(": " + std::make_error_code(std::errc::filename_too_long).message() + "\n"), std::string::npos) << said;
  EXPECT_EQ(said.find("no such account folder"), std::string::npos) << said;
}

// What the program writes on its standard output is its result: when it cannot be written, the
// run failed, whatever the command.
TEST_F(CommandTest, AStandardOutputThatCannotBeWrittenFailsTheRun) {
  // Runs the built program with /dev/full as its standard output, a Linux device on which each
  // write fails as on a full disk.
  const std::string subset = WriteSubset(u"가").string();
  // A one-character emoticon of the user's, for the check to tell of.
  test::WriteBytes(CataloguePath(folder), test::Utf16Le(std::u16string(kCatalogueHeader) + FormatItemLine(u"a", u"false", u"f1") +
                                                        std::u16string(kCatalogueFooter)));
  test::WriteBytes(folder / "f1.bmp", "picture");
  // Each command that writes there, with both forms of help and the version. The preview is sent
  // to the standard output by the dash.
  const std::vector<std::vector<std::string>> commands = {
      {"check", "--folder", folder.string(), "--no"},
      {"apply", "--folder", folder.string(), "--subset", subset},
      {"remove", "--folder", folder.string()},
      {"preview", "--text", "가", "--out", "-"},
      {"faces"},
      {"--help"},
      {"apply", "--help"},
      {"--version"},
  };
  const std::string program = (kBinFolder / "runeface-cli").string();
  const std::string full = std::make_error_code(std::errc::no_space_on_device).message();
  for (const std::vector<std::string>& arguments : commands) {
    std::vector<std::string> line = {program};
    line.insert(line.end(), arguments.begin(), arguments.end());
    // execv wants a null-terminated array of writable pointers. They point into the strings of
    // line, which must not be changed or go out of scope before the call.
    std::vector<char*> argv;
    for (std::string& argument : line) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int errors[2];
    ASSERT_EQ(pipe(errors), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child sends its output to the full device and its errors into the pipe. It leaves by
    // _exit if something fails, so that it neither runs the rest of the tests nor writes out
    // buffers copied from the parent; 126 and 127 tell a failed setup or start from the program's
    // own statuses.
    if (child == 0) {
      const int output = open("/dev/full", O_WRONLY);
      if (output < 0 || dup2(output, 1) < 0 || dup2(errors[1], 2) < 0) _exit(126);
      close(errors[0]);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    // The parent's copy of the writing end must go, or the read below would wait for an end of
    // file that never comes.
    close(errors[1]);
    std::string said;
    // The pipe is emptied before the child is waited for: a child that filled it would block in
    // its write while the parent waited for it to exit.
    const bool read = test::ReadToEnd(errors[0], said);
    close(errors[0]);
    // If the reading did not reach the end, the child may still be running; it is killed so that
    // waitpid returns.
    if (!read) kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(read) << arguments[0];
    ASSERT_TRUE(WIFEXITED(status)) << arguments[0];
    EXPECT_EQ(WEXITSTATUS(status), kExitFailure) << arguments[0] << "\n" << said;
    EXPECT_NE(said.find("the standard output: " + full + "\n"), std::string::npos) << said;
  }
}

// Ctrl-C in the middle of Apply stops it before its next picture: it says so, removes what it
// made, leaves the account's catalogue as it was, gives the folder back and exits with 130.
TEST_F(CommandTest, CtrlCStopsApplyAtASafePointAndLeavesTheAccountAsItWas) {
  std::u16string syllables;
  // The 11172 Hangul syllables from U+AC00 to U+D7A3. Together with the largest size, outline and
  // shadow they make the run long enough for the signal to arrive while it draws.
  for (char16_t c = u'가'; c <= u'힣'; ++c) syllables.push_back(c);
  const std::string subset = WriteSubset(syllables).string();
  const std::string catalogue = test::Utf16Le(std::u16string(kCatalogueHeader) + FormatItemLine(u"/hi", u"false", u"mine") +
                                              std::u16string(kCatalogueFooter));
  std::vector<std::string> line = {(kBinFolder / "runeface-cli").string(),
                                   "apply",
                                   "--folder",
                                   folder.string(),
                                   "--subset",
                                   subset,
                                   "--size",
                                   "27",
                                   "--outline",
                                   "3",
                                   "--shadow",
                                   "3"};
  std::vector<char*> argv;
  for (std::string& argument : line) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // True once a generated picture is in the folder, the sign that Apply is past its preparations
  // and at work.
  const auto drawing = [&] {
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().starts_with("_QV!")) return true;
    }
    return false;
  };
  // The run may end before the signal reaches it (a fast machine): then it is tried again.
  bool stopped = false;
  // Each attempt starts from a new folder with the same catalogue, so pictures of a run that
  // finished cannot be taken for the start of the next.
  for (int attempt = 0; attempt < 5 && !stopped; ++attempt) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    test::WriteBytes(CataloguePath(folder), catalogue);
    // The watch is set before the fork, so the first picture cannot be created unnoticed.
    const test::FolderEvents made(folder, IN_CREATE);
    int errors[2];
    ASSERT_EQ(pipe(errors), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const int nowhere = open("/dev/null", O_WRONLY);
      if (nowhere < 0 || dup2(nowhere, 1) < 0 || dup2(errors[1], 2) < 0) _exit(126);
      close(errors[0]);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(errors[1]);
    int status = 0;
    // Its first picture, or its end (its standard error closes, or tells a failure).
    made.WaitUntil(drawing, errors[0]);
    // With WNOHANG waitpid returns at once: the child's id if it has ended, 0 if it still runs. In
    // the first case the child is already collected, so it must be neither signalled, as its id
    // may be given to another process, nor waited for again below.
    const bool ended = waitpid(child, &status, WNOHANG) == child;
    if (!ended) kill(child, SIGINT);
    std::string said;
    const bool read = test::ReadToEnd(errors[0], said);
    close(errors[0]);
    if (!read) kill(child, SIGKILL);
    if (!ended) {
      ASSERT_EQ(waitpid(child, &status, 0), child);
    }
    ASSERT_TRUE(read);
    ASSERT_TRUE(WIFEXITED(status)) << said;
    // The run was done before the signal had an effect. That says nothing about stopping, so
    // another attempt is made.
    if (WEXITSTATUS(status) == kExitDone) continue;
    stopped = true;
    EXPECT_EQ(WEXITSTATUS(status), kExitStopped) << said;
    EXPECT_NE(said.find("적용을 중단했습니다."), std::string::npos) << said;
    EXPECT_EQ(test::ReadBytes(CataloguePath(folder)), catalogue);
    // What may remain is the catalogue and the lock's file. A picture with the generated prefix
    // would mean that the clean-up missed one.
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "emoticons_u.sm" || name == kFolderLockFileName) << name << " is left";
    }
    // Taken with no waiting time, so it can be held only if the stopped program has let go of the
    // folder, even though the lock's file remains.
    EXPECT_TRUE(FolderLock(folder, kFolderLockFileName, std::chrono::milliseconds(0)).held());
  }
  EXPECT_TRUE(stopped) << "every run ended before it could be stopped";
}
#endif

TEST_F(CommandTest, TheStandardStreamsStandForFiles) {
  // --subset - reads the subset from the standard input.
  std::FILE* in = test::TemporaryStream();
  const std::string subset = test::Utf16Le(u"가나다\r\n");
  std::fwrite(subset.data(), 1, subset.size(), in);
  // Back to the start, as the program reads from the stream's current position, which after the
  // write is its end.
  std::rewind(in);
  auto parsed = ParseCommandLine({"apply", "--folder", folder.string(), "--subset", "-"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(RunCommand(*parsed.options, kBinFolder, {out, err, in}), kExitDone);
  std::fclose(in);
  EXPECT_EQ(Pictures(), 3u);
  EXPECT_NE(Text(out).find("3개가 적용되었습니다."), std::string::npos);

  // --out - writes the preview to the standard output, and nothing else there.
  std::fclose(out);
  // Replaced because Apply's result is in the old stream, and the PNG is expected to be the whole
  // content of this one.
  out = test::TemporaryStream();
  parsed = ParseCommandLine({"preview", "--text", "가", "--out", "-", "--preview-size", "30x20"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(RunCommand(*parsed.options, kBinFolder, {out, err}), kExitDone);
  const std::string png = test::StreamBytes(out);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1A\n");
  // 0x1E is 30 and 0x14 is 20, at the same place in the file as in the preview test above.
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\x1E\0\0\0\x14", 8));  // 30 x 20
  // The type and checksum of the chunk that closes a PNG. That the stream ends with them shows
  // that no message, such as the path of the picture, was written after it.
  EXPECT_TRUE(png.ends_with(std::string("IEND\xAE\x42\x60\x82", 8)));
  // The dash must not be taken for the name of a file in the current folder.
  EXPECT_FALSE(fs::exists("-"));
  EXPECT_EQ(Text(err), "");
}

#if !defined(_WIN32)
// What a terminal shows of `written`, line by line without trailing blanks: a carriage return
// starts its line over, a line feed starts the next.
std::vector<std::string> Screen(const std::string& written) {
  // Works as a terminal does in that a carriage return erases nothing: abc, a carriage return and
  // X show as Xbc. A progress bar that only returned to the start of its line would thus leave its
  // tail behind a shorter result. Columns are counted in bytes, so a Korean syllable in UTF-8
  // takes three.
  std::vector<std::string> lines;
  std::string line;
  std::size_t column = 0;
  auto end = [&] {
    // For a line of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the line
    // becomes empty.
    lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    line.clear();
    column = 0;
  };
  for (const char c : written) {
    if (c == '\r') {
      column = 0;
    } else if (c == '\n') {
      end();
    } else {
      if (column < line.size()) {
        line[column] = c;
      } else {
        line.push_back(c);
      }
      ++column;
    }
  }
  // Text after the last line feed still stands on the screen, so it counts as a line.
  if (!line.empty()) end();
  return lines;
}

// On a terminal (here a pseudo-terminal) the progress bar shows while Apply runs and is gone
// from the line before the result is written.
TEST_F(CommandTest, OnATerminalTheProgressBarLeavesTheLineBeforeTheResult) {
  // Opens the controlling side of the pair; O_NOCTTY keeps it from becoming the terminal of the
  // test process. The other side can be opened by its name only after grantpt and unlockpt.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  std::FILE* terminal = std::fopen(ptsname(master), "w");
  ASSERT_NE(terminal, nullptr);
  const auto parsed = ParseCommandLine({"apply", "--folder", folder.string(), "--subset", WriteSubset(u"가나다").string()});
  ASSERT_TRUE(parsed.options) << parsed.error;
  // Both streams are the same terminal, as in an interactive shell, so the bar and the result meet
  // on one screen whichever stream each goes to.
  EXPECT_EQ(RunCommand(*parsed.options, kBinFolder, {terminal, terminal}), kExitDone);
  std::fclose(terminal);

  // Everything written is in the terminal's buffer by now; once it is read, the closed side ends it.
  std::string written;
  char buffer[4096];
  // Once the other side is closed and the buffer is empty, Linux reports an error instead of an
  // end of file; the loop stops at either. The terminal may turn a line feed into a carriage
  // return and a line feed, which Screen shows the same way.
  for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;) written.append(buffer, static_cast<std::size_t>(n));
  ::close(master);
  // Makes sure that a bar was drawn at all; otherwise a clean screen would prove nothing.
  EXPECT_NE(written.find("] 100%"), std::string::npos) << written;
  EXPECT_EQ(Screen(written), (std::vector<std::string>{"3개가 적용되었습니다.", "catalogue: " + CataloguePath(folder).string()}))
      << written;
}
#endif

// A Korean user reads what the program itself says in Korean: its results' frames, its errors
// and warnings, with the system's reasons in the windows' words.
TEST_F(CommandTest, SpeaksKoreanToAKoreanUser) {
  // Renews both streams for each run, because the texts are compared whole. It does not go through
  // Run, which passes no language. A line that does not parse gives -1, which matches none of the
  // statuses expected below.
  const auto run = [&](const std::vector<std::string>& arguments) {
    std::fclose(out);
    std::fclose(err);
    out = test::TemporaryStream();
    err = test::TemporaryStream();
    const auto parsed = ParseCommandLine(arguments);
    EXPECT_TRUE(parsed.options) << parsed.error;
    return parsed.options ? RunCommand(*parsed.options, kBinFolder, {out, err, stdin, UiLanguage::kKorean}) : -1;
  };
  const fs::path sheet = dir.path() / "sheet.png";
  EXPECT_EQ(run({"apply", "--folder", folder.string(), "--subset", WriteSubset(u"가").string(), "--sheet", sheet.string(),
                 "--spacing", "100"}),
            kExitDone);
  EXPECT_EQ(Text(out),
            "1개가 적용되었습니다.\n목록 파일: " + CataloguePath(folder).string() + "\n모아보기: " + sheet.string() + "\n");
  // The same limit as in English, half of the default size 12, with the values placed in the order
  // of the Korean sentence.
  EXPECT_EQ(Text(err), "runeface-cli: 경고: --spacing 100: 크기 12픽셀의 절반인 6에 맞춰 줄였습니다.\n");

  const fs::path missing = dir.path() / "nowhere" / "Emoticons";
  EXPECT_EQ(run({"remove", "--folder", missing.string()}), kExitUsage);
  EXPECT_EQ(Text(err), "runeface-cli: 계정 폴더가 없습니다: " + missing.string() + "\n");

  EXPECT_EQ(run({"preview", "--face", "Batnag", "--text", "가", "--out", "p.png"}), kExitUsage);
  EXPECT_EQ(Text(err),
            "runeface-cli: 알 수 없는 글꼴입니다: 'Batnag'\n이름이 가까운 글꼴: Batang\n"
            "아는 글꼴은 모두 'runeface-cli faces'로 볼 수 있습니다.\n");

  const fs::path png = dir.path() / "no-such-folder" / "p.png";
  EXPECT_EQ(run({"preview", "--text", "가", "--out", png.string()}), kExitFailure);
  EXPECT_EQ(Text(err), "runeface-cli: 그림을 쓸 수 없습니다: " + png.string() + "\n폴더를 찾을 수 없습니다.\n");
  EXPECT_EQ(run({"preview", "--text", "가", "--out", (dir.path() / "p.png").string()}), kExitDone);
  EXPECT_EQ(Text(out), "미리보기: " + (dir.path() / "p.png").string() + "\n");
  EXPECT_EQ(Text(err), "");

  // The output is the catalogue of the account made by the first run. The refusal names the file,
  // its folder and what the file is.
  EXPECT_EQ(run({"preview", "--text", "가", "--out", CataloguePath(folder).string()}), kExitUsage);
  EXPECT_EQ(Text(err), "runeface-cli: " + CataloguePath(folder).string() + "에는 쓰지 않습니다. 이모티콘 폴더 " +
                           folder.string() + "의 목록 파일입니다.\n");
}

// The account of an id comes from the Wine prefix on Linux; on Windows from the live registry.
#if !defined(_WIN32)
TEST_F(CommandTest, FindsTheAccountOfAnIdInTheWinePrefix) {
  tools::DemoPrefixOptions demo;
  std::string error;
  ASSERT_TRUE(tools::MakeDemoPrefix(dir.path() / "prefix", demo, error)) << error;
  // The program finds the prefix through this variable, so it is set for the test process itself;
  // the 1 replaces a value that is already there.
  ASSERT_EQ(setenv("WINEPREFIX", (dir.path() / "prefix").c_str(), 1), 0);
  // Passes the arguments as they are, since --folder must not stand beside --id. The line has to
  // be one that parses, because the result is dereferenced unchecked.
  auto run = [&](std::vector<std::string> arguments) {
    return RunCommand(*ParseCommandLine(arguments).options, kBinFolder, {out, err});
  };
  EXPECT_EQ(run({"check", "--id", "DEMO", "--no"}), kExitDone);
  EXPECT_EQ(run({"remove", "--id", "nobody"}), kExitFailure);
  EXPECT_NE(Text(err).find("아이디를 찾을수 없거나"), std::string::npos);
  // Where it looked: the folder of accounts and the prefix.
  const std::string accounts = (dir.path() / "prefix" / "drive_c" / "users").string();
  EXPECT_NE(Text(err).find("runeface-cli: looked for the account of 'nobody' in " + accounts), std::string::npos) << Text(err);
  EXPECT_NE(
      Text(err).find("SK Communications/NATEON, in the Wine prefix " + (dir.path() / "prefix").string() + " ($WINEPREFIX)\n"),
      std::string::npos)
      << Text(err);
  // A prefix that does not exist gives another error than an unknown id: the messenger is not
  // installed, and the place named is the prefix without a folder of accounts.
  ASSERT_EQ(setenv("WINEPREFIX", (dir.path() / "no-prefix").c_str(), 1), 0);
  EXPECT_EQ(run({"remove", "--id", "demo"}), kExitFailure);
  EXPECT_NE(Text(err).find("네이트온이 설치되어 있지 않습니다.\nruneface-cli: looked for it in the Wine prefix " +
                           (dir.path() / "no-prefix").string() + " ($WINEPREFIX)\n"),
            std::string::npos)
      << Text(err);

  // In Korean, where it looked is said in Korean too.
  std::fclose(err);
  err = test::TemporaryStream();
  EXPECT_EQ(RunCommand(*ParseCommandLine({"remove", "--id", "demo"}).options, kBinFolder, {out, err, stdin, UiLanguage::kKorean}),
            kExitFailure);
  EXPECT_EQ(Text(err), "runeface-cli: 네이트온이 설치되어 있지 않습니다.\nruneface-cli: 찾아본 곳: Wine 프리픽스 " +
                           (dir.path() / "no-prefix").string() + "($WINEPREFIX)\n");
  // Back to the prefix that exists, so that the Korean message for an unknown id is reached
  // instead of the one for a missing installation.
  ASSERT_EQ(setenv("WINEPREFIX", (dir.path() / "prefix").c_str(), 1), 0);
  std::fclose(err);
  err = test::TemporaryStream();
  EXPECT_EQ(
      RunCommand(*ParseCommandLine({"remove", "--id", "nobody"}).options, kBinFolder, {out, err, stdin, UiLanguage::kKorean}),
      kExitFailure);
  EXPECT_NE(Text(err).find("\nruneface-cli: 'nobody'의 계정을 찾아본 곳: Wine 프리픽스 " + (dir.path() / "prefix").string() +
                           "($WINEPREFIX)의 " + accounts),
            std::string::npos)
      << Text(err);
  // The environment belongs to the whole process, so the variable is taken away before other tests
  // run.
  unsetenv("WINEPREFIX");
}
#endif

}  // namespace
}  // namespace rf::cli
