/*
 * Declares the commands, options and exit statuses of the command line as data, each text in both
 * languages, and answers a few questions about single rows. An option's target names the member of
 * CliOptions it sets and carries the limits or names its argument may have, so code that walks the
 * table needs no branch for a particular option. The usage errors that quote limits or names are
 * put together at start-up from the same constants that the targets hold. Callers get the tables
 * only as read-only spans or row pointers, and the free functions at the end derive the rest from
 * a row's target.
 */
#include "cli/option_table.h"

#include <algorithm>
#include <array>
#include <string>

#include "cli/commands.h"
#include "font/font_file_kind.h"
#include "font/font_settings.h"
#include "look/glyph_effects.h"
#include "platform/stop_request.h"

namespace rf::cli {

namespace {

using enum Command;

// The commands that work on an account, so --id and --folder belong to these three. Preview and
// Faces are left out because neither needs an account: Contains(Preview) is false here.
constexpr CommandSet kAccountCommands = {Apply, Remove, Check};
// Every command that is typed as a word. Help and Version are not in it, because they are reached
// through the --help and --version options, whose rows use this set to be accepted beside any of
// the five.
constexpr CommandSet kAnyCommand = {Apply, Remove, Check, Preview, Faces};
// Apply and Preview both draw characters, so they share the style, font, colour and effect options
// as well as --subset and --add. An option that makes sense for only one of them, such as --sheet
// for Apply, lists its own command instead.
constexpr CommandSet kDrawing = {Apply, Preview};

// The smoothing names and the font quality each stands for.
constexpr auto kSmoothings = [] {
  // The length comes from kSmoothingModes, so a mode added there gets its choice here without an
  // edit. The result has to live in a named array at namespace scope: SetChoice keeps only a span
  // over it, which would dangle if the choices were a temporary.
  std::array<Choice, kSmoothingModes.size()> choices{};
  // The position in the array has no meaning for the option. What goes into CliOptions::quality is
  // the mode's quality value, not its index.
  for (std::size_t i = 0; i < choices.size(); ++i) choices[i] = {kSmoothingModes[i].name, kSmoothingModes[i].quality};
  return choices;
}();

// Options form a group by carrying equal headings, so the headings are named once here rather than
// written out in each row, where a small difference in spelling would split a group. Rows such as
// --subset and --help name no heading and keep the empty default.
constexpr Phrase kStyleHeading = {"STYLE", "스타일"};
constexpr Phrase kFontHeading = {"FONT", "글꼴"};
constexpr Phrase kColourHeading = {"COLOUR", "색상"};
constexpr Phrase kEffectsHeading = {"EFFECTS", "효과"};
// A group that belongs to one command is headed by the command's name. That word is typed the same
// whatever the language of the help, so both texts are equal.
constexpr Phrase kCheckHeading = {"check", "check"};
constexpr Phrase kPreviewHeading = {"preview", "preview"};

// The tables below are laid out by hand, the fields that belong together on a line.
// clang-format off
constexpr std::array kCommands = {
    CommandRow{"apply", Apply,
               {"ACCOUNT [STYLE] [FONT] [COLOUR] [EFFECTS] [--subset FILE] [--add FILE] [--sheet FILE.png]",
                "계정 [스타일] [글꼴] [색상] [효과] [--subset 파일] [--add 파일] [--sheet 파일.png]"},
               {"draw every character of the subset into the account",
                "서브셋의 글자를 모두 그림으로 그려 계정에 적용합니다"}},
    CommandRow{"remove", Remove, {"ACCOUNT", "계정"},
               {"delete the generated pictures and their items", "만든 그림과 그 항목을 목록에서 삭제합니다"}},
    CommandRow{"check", Check, {"ACCOUNT (--yes | --no)", "계정 (--yes | --no)"},
               {"back up other one-character emoticons (--yes) or not",
                "계정의 다른 한글자 이모티콘을 백업하거나(--yes) 그대로 둡니다(--no)"}},
    CommandRow{"preview", Preview,
               {"[STYLE] [FONT] [COLOUR] [EFFECTS] --text TEXT --out FILE.png [--preview-size WxH]",
                "[스타일] [글꼴] [색상] [효과] --text 글 --out 파일.png [--preview-size 가로x세로]"},
               {"the main window's preview of a text", "글 하나를 주 창의 미리보기처럼 그림으로 씁니다"}},
    CommandRow{"faces", Faces, {"", ""},
               {"the faces --face takes, one a line: each Windows Korean name with the family that draws it "
                "after a tab, then each installed family, its other names (such as its Korean one) following it, "
                "each with the family after a tab",
                "--face가 받는 글꼴 이름을 한 줄에 하나씩: Windows 한글 글꼴 이름마다 탭 뒤에 그것을 그리는 "
                "글꼴, 그다음 설치된 글꼴마다 그 이름, 그 뒤에 다른 이름(한글 이름 같은)마다 탭 뒤에 그 글꼴"}},
};

// Only Apply stops on Ctrl-C or leaves characters out; the other commands are done before
// anything could stop them. A command without an account or a file to read fails only when its
// standard output cannot be written.
constexpr std::array kExits = {
    ExitRow{kExitDone, {Apply, Remove, Check, Preview, Faces, Help, Version}, {"done", "완료"}},
    ExitRow{kExitFailure, {Apply, Remove, Check, Preview}, {"a failure, told on the standard error", "실패(까닭은 표준 오류에 씀)"}},
    ExitRow{kExitFailure, {Faces, Help, Version}, {"the standard output could not be written", "표준 출력에 쓰지 못함"}},
    ExitRow{kExitUsage, {Apply, Remove, Check, Preview, Faces}, {"a usage error", "사용법 오류"}},
    ExitRow{kExitSomeNotApplied, {Apply}, {"some characters were not applied", "적용되지 않은 글자가 있음"}},
    ExitRow{kExitStopped, {Apply}, {"stopped by Ctrl-C before anything changed", "Ctrl-C로 멈춤(아무것도 바꾸지 않음)"}},
};
// clang-format on

// Where an id's account is found, and which font files are read, differ by system: on Linux the
// messenger lives in a Wine prefix and FreeType reads web fonts; Windows has neither.
#if defined(_WIN32)
constexpr Phrase kAccountOfIdHelp = {
    "the account of a messenger id that has signed in on this computer, found where the messenger keeps it "
    "(under %LOCALAPPDATA%)",
    "이 컴퓨터에서 로그인한 적이 있는 네이트온 ID의 계정. 네이트온이 계정을 두는 곳(%LOCALAPPDATA% 아래)에서 "
    "찾습니다"};
#else
// Both branches define the same constant, which lets the --id row stay free of platform
// conditions. The variable's name is plain text for the reader of the help; nothing here looks it
// up.
constexpr Phrase kAccountOfIdHelp = {"the account of a messenger id, found in the Wine prefix ($WINEPREFIX)",
                                     "네이트온 ID의 계정. Wine 프리픽스($WINEPREFIX)에서 찾습니다"};
#endif

// The views of texts made once, at start-up, from the tables of the font settings and files.
Phrase Viewed(const Said& said) { return {said.english, said.korean}; }

// "a, b or c" of the smoothing names, "a, b, c 가운데 하나" in Korean.
Said SmoothingNames() {
  // Both texts are built in one pass over the same table, so they list the names in the same
  // order. The names themselves are not translated, since they are what the user has to type.
  std::string english;
  std::string korean;
  for (std::size_t i = 0; i < kSmoothingModes.size(); ++i) {
    // The last name is joined by "or", the ones between by a comma. With three names a, b and c, i
    // = 1 gives i + 1 = 2, which is not 3, so ", " is added; i = 2 gives 3, so " or " is added,
    // and the result is "a, b or c". A single name would get no separator.
    if (i > 0) english += i + 1 == kSmoothingModes.size() ? " or " : ", ";
    // The Korean list needs no special last separator, because the words that mean "one of" follow
    // the whole list and are added once after the loop.
    if (i > 0) korean += ", ";
    english += kSmoothingModes[i].name;
    korean += kSmoothingModes[i].name;
  }
  return Said(english, korean + " 가운데 하나");
}

// Digits read the same in both languages, so one string fills the gap in the English and the
// Korean text alike. std::to_string adds no grouping, so 1000 appears as it would be typed.
std::string Number(int n) { return std::to_string(n); }

// The letter spacing's bounds, before the font cuts it to half its size.
constexpr int kWidestSpacing = 1000;

// This and the texts below own the strings that the rows of kOptions look at through Viewed. They
// must stay named objects, or those views would dangle, and must stay above kOptions: objects of
// one source file are initialised in the order of their definitions, and a row built earlier would
// view a text that does not exist yet.
const Said kSmoothingMissing = Fill({"--smoothing takes {0}", "--smoothing에는 {0}를 씁니다."}, {SmoothingNames()});
// --size tells two mistakes apart: this text is for an option with nothing after it, and
// kSizeRefused, which names the range, for a value that is not accepted.
const Said kSizeMissing = Said("--size needs a pixel size", "--size에는 픽셀 크기가 필요합니다.");
// The two limits are the constants that the --size row gives to SetNumber, so the message and the
// range that is checked change together.
const Said kSizeRefused = Fill({"--size takes a pixel size from {0} to {1}", "--size에는 {0}부터 {1}까지의 픽셀 크기를 씁니다."},
                               {Number(kSmallestPixelSize), Number(kLargestPixelSize)});
// The row gives this text as `missing` and leaves `refused` empty, which means that the same text
// serves for both mistakes. It therefore has to name the range. The lower limit is the upper one
// negated, so the text reads from -1000 to 1000.
const Said kSpacingRefused =
    Fill({"--spacing takes a number of pixels from {0} to {1}", "--spacing에는 {0}부터 {1}까지의 픽셀 수를 씁니다."},
         {Number(-kWidestSpacing), Number(kWidestSpacing)});
// Only the upper limit is shared with the row through a constant. The lower limit 1 is written
// here and again in the --width row's SetNumber, so a change to one needs the same change to the
// other.
const Said kWidthRefused =
    Fill({"--width takes a character width from {0} to {1} pixels", "--width에는 {0}부터 {1}픽셀까지의 글자폭을 씁니다."},
         {"1", Number(kLargestCharWidth)});
// The range starts at 1, not 0: having no outline is expressed by leaving the option out, which
// leaves its optional field empty. As with the width, that 1 stands both in this text and in the
// row.
const Said kOutlineRefused =
    Fill({"--outline takes a width from 1 to {0} pixels", "--outline에는 1부터 {0}픽셀까지의 두께를 씁니다."},
         {Number(kLargestEffect)});
// The shadow shares kLargestEffect with the outline, so raising that constant widens both ranges
// and both messages. One number serves for both directions: 3 means 3 pixels to the right and 3
// pixels down.
const Said kShadowRefused =
    Fill({"--shadow takes an offset from 1 to {0} pixels", "--shadow에는 1부터 {0}픽셀까지의 거리를 씁니다."},
         {Number(kLargestEffect)});

// The font files that --font-file reads, from the table of font files.
const Said kFontFileHelp =
    Fill({"{0} (its first face unless --face names another), or an embedded web font such as .eot (a size in its "
          "name is its size: title14.eot is 14 points)",
          "{0} 파일(--face로 다른 글꼴을 고르지 않으면 첫 글꼴), 또는 .eot 같은 웹폰트. 웹폰트는 이름에 든 숫자가 "
          "크기입니다: title14.eot는 14포인트"},
         {Said(FaceFileFormatsDescribed("a collection"), FaceFileFormatsDescribed("글꼴 모음"))});

// Rows of one heading stay together: the usage text lists them in this order.
// clang-format off
const std::array kOptions = {
    OptionRow{.heading = kAccountHeading, .name = "--id", .argument = {"ID", "아이디"},
              .target = SetText{&CliOptions::id}, .commands = kAccountCommands, .help = kAccountOfIdHelp,
              .missing = {"--id needs a messenger id", "--id에는 네이트온 ID가 필요합니다."}},
    OptionRow{.heading = kAccountHeading, .name = "--folder", .argument = {"DIR", "폴더"},
              .target = SetPath{&CliOptions::folder}, .commands = kAccountCommands,
              .help = {"an account's emoticon folder", "계정의 이모티콘 폴더"},
              .missing = {"--folder needs a folder", "--folder에는 폴더가 필요합니다."},
              .completion = Completion::kFolders},

    OptionRow{.heading = kStyleHeading, .name = "--style", .argument = {"FILE", "파일"},
              .target = SetPath{&CliOptions::style}, .commands = kDrawing,
              .help = {"every setting from a style file, as the desktop program saves it; the options given "
                       "beside it win",
                       "스타일 파일(창의 스타일 저장...)에 든 설정을 모두 씁니다. 함께 준 옵션이 그보다 앞섭니다"},
              .missing = {"--style needs a style file", "--style에는 스타일 파일이 필요합니다."},
              .completion = Completion::kFiles},
    OptionRow{.heading = kStyleHeading, .name = "--save-style", .argument = {"FILE", "파일"},
              .target = SetPath{&CliOptions::saveStyle}, .commands = kDrawing,
              .help = {"also write the settings that the options describe to a style file",
                       "옵션이 말하는 설정을 스타일 파일에도 씁니다"},
              .missing = {"--save-style needs a style file to write", "--save-style에는 쓸 스타일 파일이 필요합니다."},
              .completion = Completion::kFiles},

    OptionRow{.heading = kFontHeading, .name = "--face", .argument = {"NAME", "이름"},
              .target = SetText{&CliOptions::face, TextRule::NotEmpty}, .commands = kDrawing, .shownDefault = "굴림",
              .help = {"an installed face or a Windows Korean name such as 바탕 (the faces command lists them); "
                       "with --font-file, one of the file's faces",
                       "설치된 글꼴이나 바탕 같은 Windows 한글 글꼴 이름(faces 명령이 모두 보여 줍니다). "
                       "--font-file과 함께 쓰면 그 파일에 든 글꼴 하나"},
              .missing = {"--face needs a face name", "--face에는 글꼴 이름이 필요합니다."},
              .completion = Completion::kFaces},
    OptionRow{.heading = kFontHeading, .name = "--font-file", .argument = {"PATH", "경로"},
              .target = SetPath{&CliOptions::fontFile}, .commands = kDrawing, .help = Viewed(kFontFileHelp),
              .missing = {"--font-file needs a path", "--font-file에는 경로가 필요합니다."},
              .completion = Completion::kFiles},
    OptionRow{.heading = kFontHeading, .name = "--size", .argument = {"PX", "픽셀"},
              .target = SetNumber{&CliOptions::size, kSmallestPixelSize, kLargestPixelSize}, .commands = kDrawing,
              .shownDefault = "12", .help = {"the font size in pixels", "픽셀로 잰 글꼴 크기"},
              .missing = Viewed(kSizeMissing), .refused = Viewed(kSizeRefused)},
    OptionRow{.heading = kFontHeading, .name = "--bold", .target = SetFlag{&CliOptions::bold}, .commands = kDrawing,
              .help = {"bold characters", "굵은 글자"}},
    OptionRow{.heading = kFontHeading, .name = "--italic", .target = SetFlag{&CliOptions::italic}, .commands = kDrawing,
              .help = {"italic characters", "기울인 글자"}},
    OptionRow{.heading = kFontHeading, .name = "--smoothing", .target = SetChoice{&CliOptions::quality, kSmoothings},
              .commands = kDrawing, .shownDefault = "default",
              .help = {"how the edges of the characters are smoothed",
                       "글자 가장자리를 다듬는 방법(창의 다듬기: 기본, 안함, 표준, ClearType 1, ClearType 2)"},
              .missing = Viewed(kSmoothingMissing)},
    OptionRow{.heading = kFontHeading, .name = "--spacing", .argument = {"N", "N"},
              .target = SetNumber{&CliOptions::spacing, -kWidestSpacing, kWidestSpacing}, .commands = kDrawing,
              .help = {"letter spacing in pixels, at most half the size", "픽셀로 잰 글자간격, 크기의 절반까지"},
              .missing = Viewed(kSpacingRefused)},
    OptionRow{.heading = kFontHeading, .name = "--width", .argument = {"N", "N"},
              .target = SetNumber{&CliOptions::width, 1, kLargestCharWidth}, .commands = kDrawing,
              .help = {"character width in pixels", "픽셀로 잰 글자폭"}, .missing = Viewed(kWidthRefused)},
    OptionRow{.heading = kFontHeading, .name = "--fallback-face", .argument = {"NAME", "이름"},
              .target = SetText{&CliOptions::fallbackFace, TextRule::NotEmpty}, .commands = kDrawing,
              .shownDefault = "굴림",
              .help = {"the face that draws the characters the font lacks, named as --face is; none leaves them "
                       "out, and Apply lists them as not applied",
                       "글꼴에 없는 글자를 그릴 글꼴, --face처럼 이름을 씁니다. none이면 그 글자는 빼고, 적용은 "
                       "적용되지 않은 글자로 알립니다"},
              .missing = {"--fallback-face needs a face name or none",
                          "--fallback-face에는 글꼴 이름이나 none이 필요합니다."},
              .completion = Completion::kFacesOrNone},
    OptionRow{.heading = kFontHeading, .name = "--include-slash", .target = SetFlag{&CliOptions::includeSlash},
              .commands = kDrawing,
              .help = {"draw \"/\" in the font in the preview and leave it out of the number of characters Apply "
                       "reports; Apply never makes a \"/\" picture, since \"/\" begins the names of the account's "
                       "own emoticons",
                       "미리보기에서 \"/\"도 글꼴로 그리고, 적용이 알리는 글자 수에서 뺍니다. \"/\"는 계정의 원래 "
                       "이모티콘 이름 앞에 붙으므로 적용은 \"/\" 그림을 만들지 않습니다"}},

    OptionRow{.heading = kColourHeading, .name = "--colour", .alias = "--color", .argument = {"RRGGBB", "RRGGBB"},
              .target = SetColour{&CliOptions::colour}, .commands = kDrawing, .shownDefault = "FF288A",
              .help = {"one colour for every character, RRGGBB or #RRGGBB",
                       "모든 글자에 한 가지 색상, RRGGBB나 #RRGGBB"},
              .missing = {"--colour takes six hexadecimal digits RRGGBB",
                          "--colour에는 16진수 여섯 자리 RRGGBB를 씁니다."}},
    OptionRow{.heading = kColourHeading, .name = "--palette", .argument = {"FILE", "파일"},
              .target = SetPath{&CliOptions::palette}, .commands = kDrawing,
              .help = {"a palette file (a name line, then colour lines): each character takes one of its colours "
                       "at random",
                       "색상 파일(이름 한 줄, 그다음 색상마다 한 줄). 글자마다 그 색상 가운데 하나를 무작위로 "
                       "씁니다"},
              .missing = {"--palette needs a palette file", "--palette에는 색상 파일이 필요합니다."},
              .completion = Completion::kFiles},

    OptionRow{.heading = kEffectsHeading, .name = "--outline", .argument = {"N", "N"},
              .target = SetNumber{&CliOptions::outline, 1, kLargestEffect}, .commands = kDrawing,
              .help = {"an outline N pixels wide round each character", "글자마다 두께 N픽셀의 외곽선"},
              .missing = Viewed(kOutlineRefused), .refused = Viewed(kOutlineRefused)},
    OptionRow{.heading = kEffectsHeading, .name = "--outline-colour", .alias = "--outline-color",
              .argument = {"RRGGBB", "RRGGBB"}, .target = SetColour{&CliOptions::outlineColour},
              .commands = kDrawing, .shownDefault = "000000", .help = {"the outline's colour", "외곽선 색상"},
              .missing = {"--outline-colour takes six hexadecimal digits RRGGBB",
                          "--outline-colour에는 16진수 여섯 자리 RRGGBB를 씁니다."}},
    OptionRow{.heading = kEffectsHeading, .name = "--shadow", .argument = {"N", "N"},
              .target = SetNumber{&CliOptions::shadow, 1, kLargestEffect}, .commands = kDrawing,
              .help = {"a shadow N pixels right of and below each character, under its outline",
                       "글자마다 오른쪽 아래로 N픽셀 떨어진 그림자(외곽선 밑)"},
              .missing = Viewed(kShadowRefused), .refused = Viewed(kShadowRefused)},
    OptionRow{.heading = kEffectsHeading, .name = "--shadow-colour", .alias = "--shadow-color",
              .argument = {"RRGGBB", "RRGGBB"}, .target = SetColour{&CliOptions::shadowColour},
              .commands = kDrawing, .shownDefault = "A0A0A0", .help = {"the shadow's colour", "그림자 색상"},
              .missing = {"--shadow-colour takes six hexadecimal digits RRGGBB",
                          "--shadow-colour에는 16진수 여섯 자리 RRGGBB를 씁니다."}},

    OptionRow{.name = "--subset", .argument = {"FILE", "파일"}, .target = SetPath{&CliOptions::subset},
              .commands = kDrawing,
              .help = {"the characters to draw (UTF-16, UTF-8 or code page 949); - reads them from the standard "
                       "input",
                       "그릴 글자들의 파일(UTF-16, UTF-8 또는 코드 페이지 949). -는 표준 입력에서 읽습니다"},
              .missing = {"--subset needs a subset file", "--subset에는 서브셋 파일이 필요합니다."},
              .completion = Completion::kFiles},
    OptionRow{.name = "--add", .argument = {"FILE", "파일"}, .target = SetPath{&CliOptions::add}, .commands = kDrawing,
              .help = {"add the characters of a text that the subset lacks, after it; - reads the text from the "
                       "standard input",
                       "글에 든 글자 가운데 서브셋에 없는 것을 서브셋 뒤에 더합니다. -는 표준 입력에서 읽습니다"},
              .missing = {"--add needs a text file", "--add에는 글이 든 파일이 필요합니다."},
              .completion = Completion::kFiles},
    OptionRow{.name = "--sheet", .argument = {"FILE.png", "파일.png"}, .target = SetPath{&CliOptions::sheet},
              .commands = {Apply},
              .help = {"a contact sheet of every generated picture", "만든 그림을 모두 한 장에 모은 모아보기"},
              .missing = {"--sheet needs a PNG file to write", "--sheet에는 쓸 PNG 파일이 필요합니다."},
              .completion = Completion::kPngFiles},

    OptionRow{.heading = kCheckHeading, .name = "--yes", .target = SetAnswer{&CliOptions::answerYes, true},
              .commands = {Check},
              .help = {"back up the other one-character emoticons", "다른 한글자 이모티콘을 백업합니다"}},
    OptionRow{.heading = kCheckHeading, .name = "--no", .target = SetAnswer{&CliOptions::answerYes, false},
              .commands = {Check}, .help = {"leave them where they are", "그대로 둡니다"}},

    OptionRow{.heading = kPreviewHeading, .name = "--text", .argument = {"TEXT", "글"},
              .target = SetText{&CliOptions::text}, .commands = {Preview},
              .help = {"the text to show", "보여 줄 글"},
              .missing = {"--text needs the text to show", "--text에는 보여 줄 글이 필요합니다."}},
    OptionRow{.heading = kPreviewHeading, .name = "--out", .argument = {"FILE.png", "파일.png"},
              .target = SetPath{&CliOptions::out}, .commands = {Preview},
              .help = {"the PNG file to write; - writes it to the standard output",
                       "쓸 PNG 파일. -는 표준 출력에 씁니다"},
              .missing = {"--out needs a PNG file to write", "--out에는 쓸 PNG 파일이 필요합니다."},
              .completion = Completion::kPngFiles},
    // The main window's preview control at the dialog font's base units.
    OptionRow{.heading = kPreviewHeading, .name = "--preview-size", .argument = {"WxH", "가로x세로"},
              .target = SetSize{&CliOptions::previewWidth, &CliOptions::previewHeight, 3, 4096},
              .commands = {Preview}, .defaultValue = "247x48",
              .help = {"the size of the preview in pixels", "픽셀로 잰 미리보기 크기"},
              .missing = {"--preview-size takes WIDTHxHEIGHT, 3 to 4096 pixels",
                          "--preview-size에는 가로x세로를 각각 3부터 4096픽셀까지 씁니다."}},

    OptionRow{.name = "--help", .alias = "-h", .target = SwitchCommand{Help}, .commands = kAnyCommand,
              .help = {"this text", "이 도움말"}},
    OptionRow{.name = "--version", .target = SwitchCommand{Version}, .commands = kAnyCommand,
              .help = {"the program's version", "프로그램의 버전"}},
};
// clang-format on

}  // namespace

// The span covers an array that lasts as long as the program, so rows may be kept by pointer. The
// array is filled while the program starts, so the initialiser of a global object in another
// source file must not rely on it. Only --preview-size has a defaultValue that is read like an
// argument, since its two fields are plain ints that cannot be empty; the other defaults are
// shownDefault texts for the help, and changing one of those changes no setting.
std::span<const OptionRow> OptionTable() { return kOptions; }
// The rows come in the order of their declaration: apply, remove, check, preview, faces. This
// table and the exit table are constants of the compiler, so unlike the options they are ready
// before any start-up code runs.
std::span<const CommandRow> CommandTable() { return kCommands; }
// A status alone does not identify a row: kExitFailure has two, with different commands and
// meanings. Rows have to be picked by whether their command set contains the command. For Faces
// that leaves done, the second failure row and the usage error; for Help only the first two of
// these.
std::span<const ExitRow> ExitTable() { return kExits; }

// Searches the five rows for the command itself, not for its position in the table, so rows can be
// reordered freely. Callers must be ready for null when the command came from a SwitchCommand
// option.
const CommandRow* CommandRowOf(Command command) {
  const auto found = std::ranges::find(kCommands, command, &CommandRow::command);
  // Dereferencing and taking the address turns the iterator into a plain pointer, which an
  // iterator of std::array need not be. The pointer leads into the constant table, so it stays
  // valid and the caller does not own it.
  return found == kCommands.end() ? nullptr : &*found;
}

// The answer follows from the type of the target alone; a row has no flag of its own for it, so
// the two cannot disagree. A new target type without an argument must be added to this test,
// because any type not named here counts as taking one.
bool TakesArgument(const OptionRow& option) {
  // --bold holds a SetFlag, --yes a SetAnswer and --help a SwitchCommand, so all three give false.
  // --size holds a SetNumber and gives true. --smoothing gives true as well, although its row
  // declares no argument text.
  return !std::holds_alternative<SetFlag>(option.target) && !std::holds_alternative<SetAnswer>(option.target) &&
         !std::holds_alternative<SwitchCommand>(option.target);
}

// The language matters only for a declared argument: --preview-size gives WxH in English and 가로x세로
// in Korean. The names of a choice are the same in both.
std::string ArgumentName(const OptionRow& option, UiLanguage language) {
  // get_if gives null when the target is of another type, so this one test both recognises a
  // choice and reaches its names.
  const auto* choice = std::get_if<SetChoice>(&option.target);
  if (choice == nullptr) return std::string(option.argument.In(language));
  std::string names;
  // The bar goes before each name but the first, which is recognised by the result still being
  // empty: a, b and c become "a|b|c". The name is made a std::string first because a string
  // literal and a string_view cannot be added together.
  for (const Choice& c : choice->choices) names += (names.empty() ? "" : "|") + std::string(c.name);
  return names;
}

}  // namespace rf::cli
