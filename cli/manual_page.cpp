/*
 * Builds the page as one string, from top to bottom: the command, option and exit status tables
 * give the entries, and the fixed Korean texts give what stands around them. Table texts and prose
 * pass through Roff once, before the markup is put around them, because Roff would escape the
 * markup's own backslashes. Heading and Entry then add the macros.
 */
#include "cli/manual_page.h"

#include "cli/option_table.h"
#include "cli/usage_text.h"

namespace rf::cli {

namespace {

// This title and the headings are placed between quotation marks without Roff, so they must hold
// no quotation mark or backslash.
constexpr std::string_view kTitle = "사용자 명령";
constexpr std::string_view kNameHeading = "이름";
constexpr std::string_view kNameLine = "글꼴의 글자를 네이트온 계정의 이모티콘으로 그립니다";
constexpr std::string_view kSynopsisHeading = "사용법";
constexpr std::string_view kDescriptionHeading = "설명";
constexpr std::string_view kDescription =
    "runeface-cli는 데스크톱 프로그램 runeface(1)가 창에서 하는 일을 명령줄에서 합니다. 서브셋의 글자를 하나하나 "
    "고른 글꼴, 크기, 모양과 색상으로 작은 그림으로 그려 네이트온 계정의 이모티콘 폴더에 두고, 그림마다 그 글자 "
    "하나를 이름으로 계정의 이모티콘 목록에 등록합니다. 계정의 원래 이모티콘은 처음 적용할 때 이름 앞에 \"/\"가 "
    "붙고, 그 뒤로도 그대로 붙어 있습니다.";
constexpr std::string_view kLanguages =
    "도움말과 오류, 경고는 한국어 로캘에서는 한국어로, 그 밖의 로캘에서는 영어로 나옵니다(환경 변수 참고). 결과와 "
    "작업의 메시지는 데스크톱 프로그램의 것으로, 로캘과 상관없이 한국어입니다. 작업의 메시지는 표준 출력에, 오류와 "
    "경고는 \"runeface-cli:\" 뒤에 붙여 표준 오류에 씁니다.";
constexpr std::string_view kCommandsHeading = "명령";
constexpr std::string_view kOptionsHeading = "옵션";
constexpr std::string_view kOptionsIntroduction =
    "명령마다 runeface-cli 명령 --help가 보여 주는 옵션을 받습니다. 옵션의 인자는 다음 낱말로 쓰거나 등호 뒤에 "
    "붙여 씁니다(--size=16). 인자는 UTF-8로 읽습니다.";
constexpr std::string_view kOtherOptions = "그 밖의 옵션";
constexpr std::string_view kTakenBy = "받는 명령: ";
constexpr std::string_view kExitHeading = "종료 상태";
constexpr std::string_view kEnvironmentHeading = "환경 변수";
constexpr std::string_view kWinePrefix =
    "네이트온이 설치된 Wine 프리픽스. --id는 계정을 여기서 찾습니다. 설정되지 않았거나 비어 있으면 ~/.wine입니다.";
constexpr std::string_view kLocale =
    "이 가운데 처음으로 설정되어 있고 비어 있지 않은 것이 메시지의 로캘입니다. 그 언어가 ko이면(ko_KR.UTF-8 "
    "같은) 도움말과 오류, 경고가 한국어로, 그렇지 않으면 영어로 나옵니다.";
constexpr std::string_view kSeeAlsoHeading = "더 보기";
constexpr std::string_view kOtherPage = "예제와 파일까지 다룬 자세한 영어 설명서: LC_ALL=C man runeface-cli";

// Text as roff reads it: a backslash and a hyphen-minus as themselves, no line taken for a
// request.
std::string Roff(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      // A bare hyphen may be set as a typographic one, and an option copied from the page or
      // searched for in it would then not match.
      out += "\\-";
    } else {
      out += c;
    }
  }
  // The zero-width \& stands before a leading dot or apostrophe. Only the start of the text is
  // looked at, so a line break inside it would begin an unguarded line.
  return out.starts_with('.') || out.starts_with('\'') ? "\\&" + out : out;
}

// A synopsis whose brackets are not broken over two lines.
std::string Synopsis(std::string_view synopsis) {
  std::string kept;
  int depth = 0;
  // Roff comes first, or it would escape the backslash of the \~ added here. "[--size N]" becomes
  // "[\-\-size\~N]", while a space outside brackets stays a place to break the line.
  for (const char c : Roff(synopsis)) {
    if (c == '[' || c == '(') ++depth;
    if (c == ']' || c == ')') --depth;
    kept += c == ' ' && depth > 0 ? std::string("\\~") : std::string(1, c);
  }
  return kept;
}

void Heading(std::string& page, std::string_view heading) { page += ".SH \"" + std::string(heading) + "\"\n"; }

// .TP takes the next line as the tag and what follows as the indented text, so a tag must be one
// line. Both arguments come as finished markup.
void Entry(std::string& page, const std::string& tag, const std::string& text) { page += ".TP\n" + tag + "\n" + text + "\n"; }

constexpr UiLanguage kKorean = UiLanguage::kKorean;

}  // namespace

std::string KoreanManualPage(std::string_view version) {
  std::string page = ".\\\" The Korean manual page of runeface-cli, written by its build from the option table.\n";
  page += ".TH RUNEFACE\\-CLI 1 \"\" \"runeface " + Roff(version) + "\" \"" + std::string(kTitle) + "\"\n";
  Heading(page, kNameHeading);
  page += "runeface\\-cli \\- " + Roff(kNameLine) + "\n";

  Heading(page, kSynopsisHeading);
  for (const CommandRow& command : CommandTable()) {
    // Each command has a synopsis block of its own, closed by .YS; one without arguments shows
    // just its name.
    page += ".SY runeface\\-cli\n.B " + Roff(command.name) + "\n";
    if (!command.synopsis.empty()) page += Synopsis(command.synopsis.In(kKorean)) + "\n";
    page += ".YS\n";
  }
  page += ".SY runeface\\-cli\n.RI [ 명령 ]\n.BR \\-\\-help \" | \" \\-\\-version\n.YS\n";

  Heading(page, kDescriptionHeading);
  page += Roff(kDescription) + "\n.PP\n" + Roff(kLanguages) + "\n";

  Heading(page, kCommandsHeading);
  // The full stop is added here, as it is for options and exit statuses, so the tables' texts go
  // without one.
  for (const CommandRow& command : CommandTable()) Entry(page, ".B " + Roff(command.name), Roff(command.help.In(kKorean)) + ".");

  Heading(page, kOptionsHeading);
  page += Roff(kOptionsIntroduction) + "\n";
  const OptionRow* previous = nullptr;
  for (const OptionRow& option : OptionTable()) {
    // A heading is written when it differs from the row before, so options under one heading must
    // stand together in the table, or it appears again.
    if (previous == nullptr || previous->heading != option.heading) {
      page += ".SS \"" + std::string(option.heading.empty() ? kOtherOptions : option.heading.In(kKorean)) + "\"\n";
    }
    previous = &option;
    std::string tag = "\\fB" + Roff(option.name) + "\\fP";
    if (TakesArgument(option)) tag += " \\fI" + Roff(ArgumentName(option, kKorean)) + "\\fP";
    std::string commands;
    // The commands are listed in the order of their table, whatever the option's own set looks
    // like.
    for (const CommandRow& command : CommandTable()) {
      if (option.commands.Contains(command.command)) commands += (commands.empty() ? "" : ", ") + std::string(command.name);
    }
    // .br puts the list of commands on a new line within the same entry.
    Entry(page, tag, Roff(OptionHelp(option, kKorean)) + ".\n.br\n" + Roff(std::string(kTakenBy) + commands) + ".");
  }

  Heading(page, kExitHeading);
  for (const auto& [status, help] : ExitStatusesOf(nullptr)) Entry(page, ".B " + std::to_string(status), Roff(help.korean) + ".");

  Heading(page, kEnvironmentHeading);
#if !defined(_WIN32)
  Entry(page, ".B WINEPREFIX", Roff(kWinePrefix));
#endif
  // .BR alternates bold and roman, which leaves the names bold and the commas between them plain.
  Entry(page, ".BR LC_ALL \", \" LC_MESSAGES \", \" LANG", Roff(kLocale));

  Heading(page, kSeeAlsoHeading);
  page += Roff(kOtherPage) + "\n.PP\n.BR runeface (1),\n.BR wine (1)\n";
  return page;
}

}  // namespace rf::cli
