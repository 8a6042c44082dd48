#include "cli/usage_text.h"

#include <algorithm>
#include <string_view>

#include "cli/option_table.h"

namespace rf::cli {

namespace {

constexpr std::string_view kIntroduction =
    "usage: runeface-cli COMMAND ACCOUNT [OPTIONS]\n"
    "\n"
    "Draws every character of a subset in a chosen font as a picture in a NateOn account's\n"
    "emoticon folder and registers each under the bare character in the account's catalogue.\n"
    "'runeface-cli COMMAND --help' shows one command's options.\n"
    "\n";

// Columns: a command's name and synopsis, then its help; an option's heading, its name and
// argument, then its help.
constexpr std::size_t kCommandWidth = 8;
constexpr std::size_t kSynopsisWidth = 25;
constexpr std::size_t kHeadingWidth = 10;
constexpr std::size_t kOptionWidth = 17;
constexpr std::size_t kStatusWidth = 5;

std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text);
  padded.resize(std::max(width, text.size()), ' ');
  return padded;
}

// Writes `lead` and then `help` from column `column`; a lead too wide for it puts the help on
// the next line. Each '\n' of the help starts a line at the same column.
void AppendColumns(std::string& out, std::string_view lead, std::string_view help, std::size_t column) {
  lead = lead.substr(0, lead.find_last_not_of(' ') + 1);
  out += lead;
  if (help.empty()) {
    out += '\n';
    return;
  }
  if (lead.size() + 1 > column) {
    out += '\n';
    out.append(column, ' ');
  } else {
    out.append(column - lead.size(), ' ');
  }
  for (std::size_t start = 0;;) {
    const std::size_t end = help.find('\n', start);
    out += help.substr(start, end - start);
    out += '\n';
    if (end == std::string_view::npos) break;
    out.append(column, ' ');
    start = end + 1;
  }
}

// What the help of an option adds from its declaration: its bounds, its default, its alias.
std::string Notes(const OptionRow& option) {
  std::string notes;
  auto add = [&](const std::string& note) { notes += (notes.empty() ? "" : "; ") + note; };
  if (const auto* number = std::get_if<SetNumber>(&option.target)) {
    add(std::to_string(number->min) + " to " + std::to_string(number->max));
  }
  if (const auto* size = std::get_if<SetSize>(&option.target)) {
    add(std::to_string(size->min) + " to " + std::to_string(size->max) + " each");
  }
  const std::string_view defaultValue = option.defaultValue.empty() ? option.shownDefault : option.defaultValue;
  if (!defaultValue.empty()) add("default: " + std::string(defaultValue));
  if (!option.alias.empty()) add("also " + std::string(option.alias));
  if (notes.empty()) return notes;
  // After a help of several lines, on a line of its own.
  return (option.help.find('\n') == std::string_view::npos ? " (" : "\n(") + notes + ")";
}

// The exit statuses that `command` can return, or for the whole program each status once, with
// the commands that return it when not every command can.
std::string ExitStatuses(const CommandRow* command) {
  std::string out = "exit status:\n";
  const auto exits = ExitTable();
  for (const ExitRow& exit : exits) {
    const std::string status = std::to_string(exit.status);
    if (command != nullptr) {
      if (exit.commands.Contains(command->command)) AppendColumns(out, "  " + status, exit.help, 2 + kStatusWidth);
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
    AppendColumns(out, "  " + status, std::string(exit.help) + (everyCommand ? "" : " (" + names + ")"), 2 + kStatusWidth);
  }
  return out;
}

}  // namespace

std::string UsageText(std::optional<Command> command) {
  const CommandRow* const row = command ? CommandRowOf(*command) : nullptr;
  std::string out;
  if (row == nullptr) {
    out += kIntroduction;
    out += "commands:\n";
    for (const CommandRow& each : CommandTable()) {
      AppendColumns(out, "  " + Padded(each.name, kCommandWidth) + std::string(each.synopsis), each.help,
                    2 + kCommandWidth + kSynopsisWidth);
    }
  } else {
    out += "usage: runeface-cli " + std::string(row->name);
    if (!row->synopsis.empty()) out += " " + std::string(row->synopsis);
    out += "\n\n";
    out += std::string(row->help) + "\n";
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
    const std::string heading = opensGroup && !option.heading.empty() ? std::string(option.heading) + ":" : "";
    std::string lead = std::string(option.name);
    if (TakesArgument(option)) lead += " " + ArgumentName(option);
    AppendColumns(out, Padded(heading, kHeadingWidth) + lead, std::string(option.help) + Notes(option),
                  kHeadingWidth + kOptionWidth);
  }
  out += '\n';
  out += ExitStatuses(row);
  return out;
}

}  // namespace rf::cli
