#include "cli/usage_text.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "cli/display_width.h"
#include "cli/option_table.h"

namespace rf::cli {

namespace {

constexpr Phrase kUsage = {"usage: {0}", "사용법: {0}"};
constexpr Phrase kProgramSynopsis = {"COMMAND ACCOUNT [OPTIONS]", "명령 계정 [옵션]"};
constexpr Phrase kIntroduction = {
    "Draws every character of a subset in a chosen font as a picture in a NateOn account's emoticon folder and "
    "registers each under the bare character in the account's catalogue.",
    "서브셋의 글자를 하나하나 고른 글꼴로 그려 네이트온 계정의 이모티콘 폴더에 그림으로 두고, 그림마다 그 글자 "
    "하나를 이름으로 계정의 이모티콘 목록에 등록합니다."};
constexpr Phrase kCommandHelpHint = {"'runeface-cli COMMAND --help' shows one command's options.",
                                     "'runeface-cli 명령 --help'는 그 명령의 옵션을 보여 줍니다."};
constexpr Phrase kCommandsHeading = {"commands:", "명령:"};
constexpr Phrase kExitHeading = {"exit status:", "종료 상태:"};

// What the help of an option adds from its declaration.
constexpr Phrase kRange = {"{0} to {1}", "{0}~{1}"};
constexpr Phrase kRangeEach = {"{0} to {1} each", "각각 {0}~{1}"};
constexpr Phrase kDefault = {"default: {0}", "기본값: {0}"};
constexpr Phrase kAlias = {"also {0}", "다른 이름 {0}"};
constexpr Phrase kNoteSeparator = {"; ", ", "};
// The commands that return a status, after it when not every command can.
constexpr Phrase kReturnedBy = {"{0} ({1})", "{0} ({1})"};

// Every line of the help fits a terminal of this many columns.
constexpr std::size_t kLineWidth = 80;

// Columns: a command's name and synopsis, then its help; an option's heading, its name and
// argument, then its help.
constexpr std::size_t kCommandWidth = 8;
constexpr std::size_t kSynopsisWidth = 25;
constexpr std::size_t kHeadingWidth = 10;
constexpr std::size_t kOptionWidth = 17;
constexpr std::size_t kStatusWidth = 5;

std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text);
  padded.append(width - std::min(width, DisplayWidth(text)), ' ');
  return padded;
}

// Spaces that a line may not end at: within a bracket of a synopsis ("[--sheet FILE.png]"), or
// all of a note's ("default: 12").
std::string Unbroken(std::string_view text, bool inBracketsOnly) {
  std::string kept;
  int depth = 0;
  for (const char c : text) {
    if (c == '[' || c == '(') ++depth;
    if (c == ']' || c == ')') --depth;
    if (c == ' ' && (!inBracketsOnly || depth > 0)) {
      kept += kUnbreakableSpace;
    } else {
      kept += c;
    }
  }
  return kept;
}

// Writes `text` wrapped to the line's width, from column `column`; the first line goes on after
// what the current line holds (`used` columns of it).
void AppendWrapped(std::string& out, std::string_view text, std::size_t used, std::size_t column) {
  const std::vector<std::string> lines = WrapToColumns(text, kLineWidth - used, kLineWidth - column);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out.append(column, ' ');
    out += lines[i];
    out += '\n';
  }
  if (lines.empty()) out += '\n';
}

// Writes `lead` and then `help` from column `column`; a lead too wide for it puts the help on
// the next line.
void AppendColumns(std::string& out, std::string_view lead, std::string_view help, std::size_t column) {
  lead = lead.substr(0, lead.find_last_not_of(' ') + 1);
  out += lead;
  if (help.empty()) {
    out += '\n';
    return;
  }
  const std::size_t leadWidth = DisplayWidth(lead);
  if (leadWidth + 1 > column) {
    out += '\n';
    out.append(column, ' ');
  } else {
    out.append(column - leadWidth, ' ');
  }
  AppendWrapped(out, help, column, column);
}

// What the help of an option adds from its declaration: its bounds, its default, its alias;
// the spaces of each note unbreakable.
std::string Notes(const OptionRow& option, UiLanguage language) {
  std::vector<Said> notes;
  if (const auto* number = std::get_if<SetNumber>(&option.target)) {
    notes.push_back(Fill(kRange, {std::to_string(number->min), std::to_string(number->max)}));
  }
  if (const auto* size = std::get_if<SetSize>(&option.target)) {
    notes.push_back(Fill(kRangeEach, {std::to_string(size->min), std::to_string(size->max)}));
  }
  const std::string_view defaultValue = option.defaultValue.empty() ? option.shownDefault : option.defaultValue;
  if (!defaultValue.empty()) notes.push_back(Fill(kDefault, {std::string(defaultValue)}));
  if (!option.alias.empty()) notes.push_back(Fill(kAlias, {std::string(option.alias)}));
  std::string joined;
  for (const Said& note : notes) {
    if (!joined.empty()) joined += kNoteSeparator.In(language);
    joined += Unbroken(note.In(language), false);
  }
  return joined.empty() ? joined : " (" + joined + ")";
}

std::string ExitStatuses(const CommandRow* command, UiLanguage language) {
  std::string out = std::string(kExitHeading.In(language)) + "\n";
  for (const auto& [status, help] : ExitStatusesOf(command)) {
    AppendColumns(out, "  " + std::to_string(status), help.In(language), 2 + kStatusWidth);
  }
  return out;
}

// "usage: runeface-cli [NAME] SYNOPSIS", its continuation lines under the synopsis.
std::string UsageLine(std::string_view name, std::string_view synopsis, UiLanguage language) {
  const std::string program = name.empty() ? std::string("runeface-cli") : "runeface-cli " + std::string(name);
  const std::string lead = Fill(kUsage, {program}).In(language);
  std::string out = lead;
  if (synopsis.empty()) return out + "\n";
  out += ' ';
  AppendWrapped(out, Unbroken(synopsis, true), DisplayWidth(lead) + 1, DisplayWidth(lead) + 1);
  return out;
}

// The list of commands: each name, its synopsis wrapped under itself, then its help in a
// column of its own.
std::string CommandList(UiLanguage language) {
  std::string out = std::string(kCommandsHeading.In(language)) + "\n";
  constexpr std::size_t kSynopsisColumn = 2 + kCommandWidth;
  constexpr std::size_t kHelpColumn = kSynopsisColumn + kSynopsisWidth;
  for (const CommandRow& each : CommandTable()) {
    const std::string synopsis = Unbroken(each.synopsis.In(language), true);
    const std::vector<std::string> lines = WrapToColumns(synopsis, kLineWidth - kSynopsisColumn, kLineWidth - kSynopsisColumn);
    std::string lead = "  " + Padded(each.name, kCommandWidth);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      out += lead + lines[i] + "\n";
      lead = std::string(kSynopsisColumn, ' ');
    }
    if (!lines.empty()) lead += lines.back();
    AppendColumns(out, lead, each.help.In(language), kHelpColumn);
  }
  return out;
}

}  // namespace

std::vector<std::pair<int, Said>> ExitStatusesOf(const CommandRow* command) {
  std::vector<std::pair<int, Said>> statuses;
  const auto exits = ExitTable();
  for (const ExitRow& exit : exits) {
    if (command != nullptr) {
      if (exit.commands.Contains(command->command)) statuses.emplace_back(exit.status, exit.help);
      continue;
    }
    const auto first = std::ranges::find(exits, exit.status, &ExitRow::status);
    if (&*first != &exit) continue;
    std::string names;
    bool everyCommand = true;
    for (const CommandRow& each : CommandTable()) {
      const bool returns = std::ranges::any_of(
          exits, [&](const ExitRow& row) { return row.status == exit.status && row.commands.Contains(each.command); });
      everyCommand = everyCommand && returns;
      if (returns) names += (names.empty() ? "" : ", ") + std::string(each.name);
    }
    statuses.emplace_back(exit.status, everyCommand ? Said(exit.help) : Fill(kReturnedBy, {exit.help, names}));
  }
  return statuses;
}

std::string OptionHelp(const OptionRow& option, UiLanguage language) {
  const auto lines =
      WrapToColumns(std::string(option.help.In(language)) + Notes(option, language), std::string::npos, std::string::npos);
  return lines.empty() ? std::string() : lines.front();
}

std::string UsageText(std::optional<Command> command, UiLanguage language) {
  const CommandRow* const row = command ? CommandRowOf(*command) : nullptr;
  std::string out;
  if (row == nullptr) {
    out += UsageLine("", kProgramSynopsis.In(language), language);
    out += '\n';
    AppendWrapped(out, kIntroduction.In(language), 0, 0);
    AppendWrapped(out, kCommandHelpHint.In(language), 0, 0);
    out += '\n';
    out += CommandList(language);
  } else {
    out += UsageLine(row->name, row->synopsis.In(language), language);
    out += '\n';
    AppendWrapped(out, row->help.In(language), 0, 0);
  }

  const auto options = OptionTable();
  const OptionRow* previous = nullptr;
  for (const OptionRow& option : options) {
    if (row != nullptr && !option.commands.Contains(row->command)) continue;
    // A group of the table, or what a command keeps of one, stands apart from the rows before it.
    const bool follows = previous != nullptr && previous + 1 == &option;
    const bool opensGroup = previous == nullptr || previous->heading != option.heading || (!follows && option.heading.empty());
    if (opensGroup) out += '\n';
    previous = &option;
    const std::string heading = opensGroup && !option.heading.empty() ? std::string(option.heading.In(language)) + ":" : "";
    std::string lead = std::string(option.name);
    if (TakesArgument(option)) lead += " " + ArgumentName(option, language);
    AppendColumns(out, Padded(heading, kHeadingWidth) + lead, std::string(option.help.In(language)) + Notes(option, language),
                  kHeadingWidth + kOptionWidth);
  }
  out += '\n';
  out += ExitStatuses(row, language);
  return out;
}

}  // namespace rf::cli
