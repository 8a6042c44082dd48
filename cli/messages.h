#pragma once
// What runeface-cli itself says, in English and in Korean side by side: its usage errors, its
// errors and warnings, and the frames of its results. The operations' own messages are the
// windows' (Korean in both languages) and stand on lines of their own. {0}, {1}, ... are filled
// in (see Fill); an English error is a phrase without a full stop, a Korean one a sentence.
#include <string>
#include <system_error>

#include "cli/phrase.h"

namespace rf::cli::msg {

// Before every error and warning on the standard error.
inline constexpr std::string_view kProgramPrefix = "runeface-cli: ";
inline constexpr Phrase kWarning = {"warning: {0}", "경고: {0}"};

// The usage errors of the parser.
inline constexpr Phrase kNoCommand = {"no command given", "명령이 없습니다."};
inline constexpr Phrase kUnknownCommand = {"unknown command '{0}'", "알 수 없는 명령입니다: '{0}'"};
inline constexpr Phrase kUnknownOption = {"unknown option '{0}'", "알 수 없는 옵션입니다: '{0}'"};
inline constexpr Phrase kNotThisCommandsOption = {"option '{0}' does not belong to this command",
                                                  "이 명령에는 '{0}' 옵션이 없습니다."};
inline constexpr Phrase kOptionOfCheck = {"{0} belongs to the check command", "{0} 옵션은 check 명령에만 씁니다."};
inline constexpr Phrase kNeedsNoAccount = {"{0} needs no account", "{0} 명령에는 계정이 필요 없습니다."};
inline constexpr Phrase kTakesNoValue = {"{0} takes no value", "{0} 옵션에는 값을 붙이지 않습니다."};
inline constexpr Phrase kNoFaceOfEmbeddedFont = {
    "--face picks a face of a {0} file, not of an embedded font",
    "--face는 {0} 파일에 든 글꼴을 고릅니다. 포함 글꼴(.eot 같은 웹폰트)에는 고를 글꼴이 없습니다."};
inline constexpr Phrase kPreviewNeedsTextAndOut = {"preview needs --text and --out",
                                                   "preview 명령에는 --text와 --out이 필요합니다."};
inline constexpr Phrase kOneAccount = {"give the account with either --id or --folder",
                                       "계정은 --id와 --folder 가운데 하나로 주세요."};
inline constexpr Phrase kColourOrPalette = {"--colour and --palette exclude each other",
                                            "--colour와 --palette는 함께 쓸 수 없습니다."};
inline constexpr Phrase kCheckNeedsAnswer = {"check needs --yes or --no", "check 명령에는 --yes나 --no가 필요합니다."};
inline constexpr Phrase kSubsetAndAddFromStandardInput = {"--subset and --add cannot both read the standard input",
                                                          "--subset과 --add가 둘 다 표준 입력을 읽을 수는 없습니다."};
// On the line after a usage error.
inline constexpr Phrase kTryHelp = {"Try 'runeface-cli --help'.", "도움말은 'runeface-cli --help'로 볼 수 있습니다."};

// Finding the account and its folder.
inline constexpr Phrase kInWinePrefix = {"the Wine prefix {0} ($WINEPREFIX)", "Wine 프리픽스 {0}($WINEPREFIX)"};
inline constexpr Phrase kMessengerLookedFor = {"looked for it in {0}", "찾아본 곳: {0}"};
inline constexpr Phrase kAccountLookedFor = {"looked for the account of '{0}' in {1}", "'{0}'의 계정을 찾아본 곳: {1}"};
inline constexpr Phrase kAccountsFolderIn = {"{0}, in {1}", "{1}의 {0}"};
inline constexpr Phrase kNoAccountsFolder = {"no folder of accounts", "계정 폴더 없음"};
inline constexpr Phrase kNoAccountsFolderIn = {"no folder of accounts in {0}", "{0}에 계정 폴더 없음"};
inline constexpr Phrase kNotAFolder = {"not a folder: {0}", "폴더가 아닙니다: {0}"};
inline constexpr Phrase kAccountFolderUnusable = {"cannot use the account folder {0}: {1}",
                                                  "계정 폴더를 쓸 수 없습니다: {0}\n{1}"};
inline constexpr Phrase kNoSuchAccountFolder = {"no such account folder: {0}", "계정 폴더가 없습니다: {0}"};

// A face that the program does not know.
inline constexpr Phrase kUnknownFaceNearest = {"unknown face '{0}'; the nearest known faces: {1}",
                                               "알 수 없는 글꼴입니다: '{0}'\n이름이 가까운 글꼴: {1}"};
inline constexpr Phrase kUnknownFaceNoneClose = {"unknown face '{0}'; no known face has a name close to it",
                                                 "알 수 없는 글꼴입니다: '{0}'\n이름이 가까운 글꼴이 없습니다."};
inline constexpr Phrase kTryFaces = {"Try 'runeface-cli faces' for every face it knows.",
                                     "아는 글꼴은 모두 'runeface-cli faces'로 볼 수 있습니다."};

// Setting the font, the colours and the subset up.
inline constexpr Phrase kFontNotMade = {"cannot make the font '{0}'", "글꼴을 만들 수 없습니다: '{0}'"};
inline constexpr Phrase kStyleNotMade = {"cannot make the font in that style", "그 모양으로는 글꼴을 만들 수 없습니다."};
inline constexpr Phrase kWidthCut = {"--width {0} is cut to {1}, the widest character width",
                                     "--width {0}: 가장 넓은 글자폭 {1}에 맞춰 줄였습니다."};
inline constexpr Phrase kSpacingCut = {"--spacing {0} is cut to {1}, half the size of {2} pixels",
                                       "--spacing {0}: 크기 {2}픽셀의 절반인 {1}에 맞춰 줄였습니다."};
inline constexpr Phrase kStandardInputUnreadable = {"cannot read the standard input: {0}", "표준 입력을 읽을 수 없습니다: {0}"};
inline constexpr Phrase kSubsetNotFromStandardInput = {"cannot read a subset from the standard input",
                                                       "표준 입력에서 서브셋을 읽을 수 없습니다."};
inline constexpr Phrase kSubsetFileUnreadable = {"cannot read the subset file {0}", "서브셋 파일을 읽을 수 없습니다: {0}"};
inline constexpr Phrase kAddedNotFromStandardInput = {"cannot read a text to add from the standard input",
                                                      "표준 입력에서 더할 글을 읽을 수 없습니다."};
inline constexpr Phrase kAddedFileUnreadable = {"cannot read the text file {0}", "더할 글의 파일을 읽을 수 없습니다: {0}"};
inline constexpr Phrase kStyleFontNotMade = {"cannot make the style's font '{0}'", "스타일의 글꼴을 만들 수 없습니다: '{0}'"};

// The files besides the account.
inline constexpr Phrase kCannotCreate = {"cannot create {0}: {1}", "파일을 만들 수 없습니다: {0}\n{1}"};
inline constexpr Phrase kPictureNotWritten = {"cannot write {0}: {1}", "그림을 쓸 수 없습니다: {0}\n{1}"};
inline constexpr Phrase kPictureNotWrittenToOutput = {"cannot write the picture to the standard output: {0}",
                                                      "표준 출력에 그림을 쓸 수 없습니다: {0}"};
inline constexpr Phrase kStandardOutputNotWritten = {"cannot write the standard output: {0}", "표준 출력에 쓸 수 없습니다: {0}"};

// The results: where they are.
inline constexpr Phrase kCatalogueAt = {"catalogue: {0}", "목록 파일: {0}"};
inline constexpr Phrase kContactSheetAt = {"contact sheet: {0}", "모아보기: {0}"};
inline constexpr Phrase kPreviewAt = {"preview: {0}", "미리보기: {0}"};
inline constexpr Phrase kStyleAt = {"style: {0}", "스타일: {0}"};

// The system's reason for a failure: in English its own words, in Korean those the windows use
// for it.
Said Reason(std::error_code error);

}  // namespace rf::cli::msg
