// The usage text and the parser agree: --help shows every option of the table and only those,
// and each option is read into its declared field by every command it belongs to.
#include "cli/option_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/display_width.h"
#include "cli/usage_text.h"
#include "platform/text.h"
#include "support/said_printer.h"

namespace rf::cli {
namespace {

// The other tests loop over this list, so a command missing here would go untried.
// NamesEveryCommand compares it with CommandTable() and fails when either has a command that the
// other lacks. Command::Help is not in it, being reached through an option that switches the
// command.
constexpr Command kCommands[] = {Command::Apply, Command::Remove, Command::Check, Command::Preview, Command::Faces};

// The name is used as the first word of the command lines under test as well as in failure
// messages, so it has to be the table's own spelling. A command without a row gives "?".
std::string NameOf(Command command) {
  for (const CommandRow& row : CommandTable()) {
    if (row.command == command) return std::string(row.name);
  }
  return "?";
}

// The option names that a usage text shows, in its option lines and its help texts alike.
std::set<std::string> OptionNamesIn(const std::string& usage) {
  // A set, because an option may be named in several places of one help; what counts is whether it
  // is named at all.
  std::set<std::string> shown;
  // The character before the dashes must not be a letter, a digit or a hyphen, so "one-character"
  // does not yield "-character". The name ends at the first character that is neither a lower-case
  // letter nor a hyphen: "(--yes |" gives "--yes" and "--size PX" gives "--size".
  const std::regex optionName(R"((?:^|[^A-Za-z0-9-])(--?[a-z][a-z-]*))");
  for (auto it = std::sregex_iterator(usage.begin(), usage.end(), optionName); it != std::sregex_iterator(); ++it) {
    // Group 1 is the name alone; the whole match would also hold the blank or bracket before it.
    shown.insert((*it)[1]);
  }
  return shown;
}

// The smoothing choices, from the option that takes them.
std::span<const Choice> kSmoothings() {
  // Takes the first option whose target is a SetChoice. A second option with choices of its own
  // would not be looked at here.
  for (const OptionRow& option : OptionTable()) {
    if (const auto* choice = std::get_if<SetChoice>(&option.target)) return choice->choices;
  }
  return {};
}

constexpr UiLanguage kLanguages[] = {UiLanguage::kEnglish, UiLanguage::kKorean};

const char* NameOf(UiLanguage language) { return language == UiLanguage::kKorean ? "Korean" : "English"; }

// Splits at each line feed and drops it. The feed that ends the text adds no empty line after it,
// while blank lines inside are kept: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    // Without a further line feed, find gives npos and min turns it into the text's size, so an
    // unfinished last line is taken whole and the loop then ends.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The help as one line of words: what a help says, wherever its lines were broken.
std::string Unwrapped(const std::string& usage) {
  std::string words;
  for (const std::string& line : LinesOf(usage)) {
    // Drops the indentation, which differs between a first line and its continuations. Lines that
    // are empty or all blanks add nothing.
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    words += (words.empty() ? "" : " ") + line.substr(first);
  }
  // Narrows the gaps between columns to one blank, taking one blank out per turn until no pair is
  // left. A phrase searched for in the result must therefore have single blanks itself.
  for (std::size_t wide; (wide = words.find("  ")) != std::string::npos;) words.erase(wide, 1);
  return words;
}

// Goes from the table to the text for names, helps and defaults, then compares the sets of names,
// which also catches a name in the text that the table does not have.
TEST(OptionTable, TheUsageTextShowsEveryOptionAndNoOther) {
  for (const UiLanguage language : kLanguages) {
    SCOPED_TRACE(NameOf(language));
    const std::string usage = UsageText(std::nullopt, language);
    const std::string words = Unwrapped(usage);
    // Gathers names and aliases alike, since the usage text has to mention both.
    std::set<std::string> declared;
    for (const OptionRow& option : OptionTable()) {
      declared.emplace(option.name);
      if (!option.alias.empty()) declared.emplace(option.alias);
      // Each option's own line: its name with its argument, and its help.
      const std::string lead = std::string(option.name) + (TakesArgument(option) ? " " + ArgumentName(option, language) : "");
      // Looked up in the text as laid out, because a name and its argument must stay together on
      // one line; the help may be wrapped and is looked up in the joined words.
      EXPECT_NE(usage.find(lead), std::string::npos) << lead;
      EXPECT_NE(words.find(option.help.In(language)), std::string::npos) << option.name;
      // Either of the two may be empty, and then no note is asked for.
      for (const std::string_view value : {option.defaultValue, option.shownDefault}) {
        if (!value.empty()) {
          const std::string note = (language == UiLanguage::kKorean ? "기본값: " : "default: ") + std::string(value);
          EXPECT_NE(words.find(note), std::string::npos) << option.name;
        }
      }
    }
    // Equality works both ways: an undeclared option named in some help text fails just as a
    // declared one that is not shown.
    EXPECT_EQ(OptionNamesIn(usage), declared);
    for (const CommandRow& command : CommandTable()) {
      // The line feed and the two blanks tie the name to the start of its own row, so that a
      // mention of the command within a help text does not count.
      EXPECT_NE(usage.find("\n  " + std::string(command.name) + " "), std::string::npos) << command.name;
      EXPECT_NE(words.find(command.help.In(language)), std::string::npos) << command.name;
    }
  }
}

// "COMMAND --help": the command's synopsis and its own options, each with its line, and no other
// option (a help text may name one that it works with).
TEST(OptionTable, EachCommandsUsageTextShowsItsOwnOptions) {
  for (const UiLanguage language : kLanguages) {
    SCOPED_TRACE(NameOf(language));
    for (const CommandRow& command : CommandTable()) {
      const std::string usage = UsageText(command.command, language);
      const std::string usageOf = (language == UiLanguage::kKorean ? "사용법: " : "usage: ") + std::string("runeface-cli ");
      EXPECT_TRUE(usage.starts_with(usageOf + std::string(command.name))) << usage;
      EXPECT_NE(Unwrapped(usage).find(command.help.In(language)), std::string::npos) << command.name;
      for (const OptionRow& option : OptionTable()) {
        // The two blanks in front tell the option's own line from a mention in running text, which
        // has a single blank or a bracket before it.
        const std::string line = "  " + std::string(option.name) +
                                 (TakesArgument(option) ? " " + ArgumentName(option, language) : "");
        // Compares two truths, so an option is an error both when its command lacks its line and
        // when another command shows it.
        EXPECT_EQ(usage.find(line) != std::string::npos, option.commands.Contains(command.command))
            << command.name << " " << option.name;
      }
    }
    // Written out instead of taken from the table, so that a wrong set of commands in an option's
    // row shows up here. Names mentioned in help texts count too.
    EXPECT_EQ(OptionNamesIn(UsageText(Command::Remove, language)),
              (std::set<std::string>{"--id", "--folder", "--help", "-h", "--version"}));
    EXPECT_EQ(OptionNamesIn(UsageText(Command::Faces, language)), (std::set<std::string>{"--face", "--help", "-h", "--version"}));
  }
}

// Every line of every help fits a terminal of 80 columns, a Hangul syllable taking two.
TEST(OptionTable, EveryLineOfEveryHelpFitsEightyColumns) {
  // The empty optional stands for the general help, which is checked along with those of the
  // commands.
  std::vector<std::optional<Command>> helps = {std::nullopt};
  for (const Command command : kCommands) helps.emplace_back(command);
  for (const UiLanguage language : kLanguages) {
    for (const auto& command : helps) {
      for (const std::string& line : LinesOf(UsageText(command, language))) {
        EXPECT_LE(DisplayWidth(line), 80u) << NameOf(language) << " " << (command ? NameOf(*command) : "") << ":\n" << line;
        // For an empty line find_last_not_of gives npos, and npos + 1 wraps to 0, which equals the
        // size, so blank separator lines pass. A line of blanks only has a size above 0 and fails.
        EXPECT_EQ(line.find_last_not_of(' ') + 1, line.size()) << "blanks at the end of: " << line;
      }
    }
  }
}

// Each text of the tables has its Korean, and the English help speaks English: the only Hangul
// in it are the face names that --face takes.
TEST(OptionTable, EachTextIsInTheLanguageOfItsColumn) {
  // Compares UTF-16 units with the block of Hangul syllables, U+AC00 to U+D7A3. Each syllable is a
  // single unit, and surrogates begin above that range, at 0xD800, so no pair is taken for Hangul.
  const auto hasHangul = [](std::string_view text) {
    const std::u16string units = Utf8ToUtf16(text);
    return std::ranges::any_of(units, [](char16_t c) { return c >= 0xAC00 && c <= 0xD7A3; });
  };
  // Words that are the same in both languages: the names of the commands, of the smoothings, and
  // the example font file.
  std::set<std::string> literals = {"title"};
  for (const CommandRow& command : CommandTable()) literals.emplace(command.name);
  for (const Choice& choice : kSmoothings()) literals.emplace(choice.name);
  // True at the first word that is not among the literals. In "--colour" the letters follow a
  // hyphen, and in "title.ttf" the ending follows a dot, so neither "colour" nor "ttf" counts;
  // "title" itself is a literal. Capitals such as RRGGBB do not match.
  const auto hasEnglishWord = [&](std::string_view text) {
    // Three lower-case letters in a row that begin a word, outside option and file names.
    const std::regex word(R"((?:^|[^-.A-Za-z0-9_$%])([a-z]{3,}))");
    // The iterator refers to the string while it runs, so the copy has to outlive the loop.
    const std::string line(text);
    for (auto it = std::sregex_iterator(line.begin(), line.end(), word); it != std::sregex_iterator(); ++it) {
      if (!literals.contains((*it)[1])) return true;
    }
    return false;
  };
  // Each phrase goes with a label that tells in a failure message which row it came from.
  std::vector<std::pair<std::string, Phrase>> texts;
  for (const CommandRow& command : CommandTable()) {
    texts.emplace_back(std::string(command.name) + " synopsis", command.synopsis);
    texts.emplace_back(std::string(command.name), command.help);
  }
  for (const ExitRow& exit : ExitTable()) texts.emplace_back("exit " + std::to_string(exit.status), exit.help);
  for (const OptionRow& option : OptionTable()) {
    // Most options leave some of these phrases empty or not as their kind requires; the loop below
    // accepts an empty phrase if it is empty in both languages.
    for (const Phrase& phrase : {option.help, option.missing, option.refused, option.heading, option.argument}) {
      texts.emplace_back(std::string(option.name), phrase);
    }
  }
  for (const auto& [what, phrase] : texts) {
    // A phrase is either there in both languages or in neither; one filled in by half fails here
    // or at the check after it.
    if (phrase.empty()) {
      EXPECT_TRUE(phrase.korean.empty()) << what;
      continue;
    }
    EXPECT_FALSE(phrase.korean.empty()) << what;
    // Hangul is asked for only where the English has a real word. An argument such as RRGGBB has
    // none and may read the same in both columns.
    if (hasEnglishWord(phrase.english)) {
      EXPECT_TRUE(hasHangul(phrase.korean)) << what << ": " << phrase.korean;
    }
    // The reverse check: an English word left standing in the Korean column fails, unless it is
    // one of the literals.
    EXPECT_FALSE(hasEnglishWord(phrase.korean)) << what << ": " << phrase.korean;
  }
  std::string english = UsageText(std::nullopt, UiLanguage::kEnglish);
  for (const char* face : {"바탕", "굴림"}) {
    // Takes out every occurrence, since a face may be named more than once. The length is in
    // bytes, as the positions in the UTF-8 text are.
    for (std::size_t at; (at = english.find(face)) != std::string::npos;) english.erase(at, std::string_view(face).size());
  }
  EXPECT_FALSE(hasHangul(english)) << english;
}

// Compares pieces of the help literally, blanks included. A command's help starts after 35 columns
// and an option's after 27. "--size PX" ends at 10 + 9 = 19 and is padded with 8 blanks;
// "--preview-size WxH" ends at 10 + 18 = 28, past the column, so its help starts on the next line.
TEST(OptionTable, TheUsageTextKeepsItsColumns) {
  const std::string usage = UsageText(std::nullopt, UiLanguage::kEnglish);
  for (const char* line : {
         "\n  remove  ACCOUNT                  delete the generated pictures and their items\n",
             "\n  check   ACCOUNT (--yes | --no)   back up other one-character emoticons (--yes)\n"
             "                                   or not\n",
             // A synopsis too long for its column is wrapped, a bracket kept whole, and its help
             // goes on the last line of it when there is room.
             "\n  preview [STYLE] [FONT] [COLOUR] [EFFECTS] --text TEXT --out FILE.png\n"
             "          [--preview-size WxH]     the main window's preview of a text\n",
#if defined(_WIN32)
             // No Wine prefix and no web fonts on Windows.
             "\nACCOUNT:  --id ID          the account of a messenger id that has signed in on\n"
             "                           this computer, found where the messenger keeps it\n"
             "                           (under %LOCALAPPDATA%)\n",
             "\n          --font-file PATH .ttf, .otf, a collection (.ttc, .otc) (its first face\n",
#else
           "\nACCOUNT:  --id ID          the account of a messenger id, found in the Wine\n"
           "                           prefix ($WINEPREFIX)\n",
           "\n          --font-file PATH .ttf, .otf, a collection (.ttc, .otc), .woff, .woff2\n",
#endif
             "\n          --size PX        the font size in pixels (5 to 27; default: 12)\n",
             "\n          --smoothing default|none|standard|cleartype|cleartype-natural\n"
             "                           how the edges of the characters are smoothed\n"
             "                           (default: default)\n",
             // A note is not broken over two lines.
             "\nCOLOUR:   --colour RRGGBB  one colour for every character, RRGGBB or #RRGGBB\n"
             "                           (default: FF288A; also --color)\n",
             "                           the outline's colour (default: 000000;\n"
             "                           also --outline-color)\n",
             "\n          --preview-size WxH\n"
             "                           the size of the preview in pixels (3 to 4096 each;\n"
             "                           default: 247x48)\n",
             "\n          --help           this text (also -h)\n",
       }) {
    EXPECT_NE(usage.find(line), std::string::npos) << line << "\n" << usage;
  }
#if defined(_WIN32)
  // Searches the whole help, not only the lines compared above, so that no other row brings these
  // words in.
  for (const char* absent : {"Wine", "WINEPREFIX", "woff"}) EXPECT_EQ(usage.find(absent), std::string::npos) << absent;
#endif
  EXPECT_TRUE(usage.starts_with("usage: runeface-cli COMMAND ACCOUNT [OPTIONS]\n"));
  // The general help names in brackets the command that a status belongs to; a command's own help
  // leaves that out, as the cases of the next test show.
  EXPECT_TRUE(
      usage.ends_with("\nexit status:\n"
                      "  0    done\n"
                      "  1    a failure, told on the standard error\n"
                      "  2    a usage error\n"
                      "  3    some characters were not applied (apply)\n"
                      "  130  stopped by Ctrl-C before anything changed (apply)\n"))
      << usage;

  // In Korean, a Hangul syllable takes two columns: the columns stay where they are.
  const std::string korean = UsageText(std::nullopt, UiLanguage::kKorean);
  // Blanks are counted by width, not by characters: "--folder 폴더" takes 9 + 4 columns after the 10
  // of the indentation, which makes 23, and 4 blanks lead to column 27, as in the English help.
  for (const char* line : {
           "사용법: runeface-cli 명령 계정 [옵션]\n",
           "\n  remove  계정                     만든 그림과 그 항목을 목록에서 삭제합니다\n",
           "\n          --folder 폴더    계정의 이모티콘 폴더\n",
           "\n          --size 픽셀      픽셀로 잰 글꼴 크기 (5~27, 기본값: 12)\n",
           "\n종료 상태:\n  0    완료\n",
       }) {
    EXPECT_NE(korean.find(line), std::string::npos) << line << "\n" << korean;
  }
}

// Each command's help lists the exit statuses that it can return and no other: only Apply stops
// on Ctrl-C or leaves characters out, and faces fails only on its standard output.
TEST(OptionTable, EachCommandsHelpListsTheExitStatusesItCanReturn) {
  // The statuses are the exact end of the command's English help, from the line after the heading
  // to the last line feed.
  struct Case {
    Command command;
    std::string_view statuses;
  };
  const Case cases[] = {
      {Command::Apply,
       "  0    done\n  1    a failure, told on the standard error\n  2    a usage error\n"
       "  3    some characters were not applied\n  130  stopped by Ctrl-C before anything changed\n"},
      {Command::Remove, "  0    done\n  1    a failure, told on the standard error\n  2    a usage error\n"},
      {Command::Check, "  0    done\n  1    a failure, told on the standard error\n  2    a usage error\n"},
      {Command::Preview, "  0    done\n  1    a failure, told on the standard error\n  2    a usage error\n"},
      {Command::Faces, "  0    done\n  1    the standard output could not be written\n  2    a usage error\n"},
  };
  for (const Case& c : cases) {
    const std::string usage = UsageText(c.command, UiLanguage::kEnglish);
    // With the heading and the blank line before it in the comparison, a status too many fails as
    // well as a missing one, and nothing may follow the list.
    EXPECT_TRUE(usage.ends_with("\n\nexit status:\n" + std::string(c.statuses))) << NameOf(c.command) << "\n" << usage;
    // The same statuses in Korean.
    std::vector<std::string> english;
    std::vector<std::string> korean;
    // Seven characters hold the number and its padding but no text: "  0    " and "  130  ". That
    // leaves what the two languages must have in common.
    for (const std::string& line : LinesOf(usage.substr(usage.rfind("exit status:")))) english.push_back(line.substr(0, 7));
    const std::string koreanUsage = UsageText(c.command, UiLanguage::kKorean);
    for (const std::string& line : LinesOf(koreanUsage.substr(koreanUsage.rfind("종료 상태:"))))
      korean.push_back(line.substr(0, 7));
    // The first entry of each list is cut from the heading, which differs between the languages,
    // so both are dropped before comparing.
    english.erase(english.begin());
    korean.erase(korean.begin());
    EXPECT_EQ(korean, english) << NameOf(c.command);
  }
}

// An argument to try and what the option must then hold, or the error it must give instead.
struct Trial {
  // Without a value the option is written alone. An empty string is something else: an argument
  // that is given but has no characters.
  std::optional<std::string> argument;
  std::function<bool(const CliOptions&)> holds;  // null: the argument is refused
};

// Chooses the trials by the kind of the option's target. A SwitchCommand gets none, being covered
// by HelpAndVersionStandAnywhere; a new kind of target needs a branch here, or its options go
// through the loops untried. The checks capture copies of the field pointers and values, so they
// do not depend on the row.
std::vector<Trial> TrialsOf(const OptionRow& option) {
  std::vector<Trial> trials;
  const OptionTarget& target = option.target;
  if (const auto* flag = std::get_if<SetFlag>(&target)) {
    trials.push_back({std::nullopt, [f = flag->field](const CliOptions& o) { return o.*f; }});
  } else if (const auto* answer = std::get_if<SetAnswer>(&target)) {
    trials.push_back({std::nullopt, [a = *answer](const CliOptions& o) { return o.*a.field == a.value; }});
  } else if (const auto* text = std::get_if<SetText>(&target)) {
    // The field holds the text in UTF-16.
    trials.push_back({"some 글", [f = text->field](const CliOptions& o) { return o.*f == u"some 글"; }});
    // Only this rule makes an empty text an error; for options with another rule the empty text is
    // not tried.
    if (text->rule == TextRule::NotEmpty) trials.push_back({"", nullptr});
  } else if (const auto* colour = std::get_if<SetColour>(&target)) {
    // RRGGBB, also as HTML writes it; the field holds the colour with red in its low byte.
    for (const char* good : {"A0b1C2", "#A0b1C2"}) {
      // Red A0, green B1 and blue C2 give 0xC2B1A0. Three different bytes reveal a wrong order,
      // and the mixed case tries both kinds of hexadecimal letters.
      trials.push_back({good, [f = colour->field](const CliOptions& o) { return o.*f == 0xC2B1A0u; }});
    }
    // In turn: a digit too few, one too many, a letter that is no digit, nothing at all, the sign
    // alone, the sign with five digits, the sign twice, and the sign at the end.
    for (const char* bad : {"A0b1C", "A0b1C2D", "A0b1CG", "", "#", "#A0b1C", "##A0b1C2", "A0b1C2#"})
      trials.push_back({bad, nullptr});
  } else if (const auto* path = std::get_if<SetPath>(&target)) {
    trials.push_back({"some/file.png", [f = path->field](const CliOptions& o) { return o.*f == "some/file.png"; }});
  } else if (const auto* number = std::get_if<SetNumber>(&target)) {
    // Both limits belong to the range. With 5 to 27, the values 5 and 27 must be read, while 4 and
    // 28 are refused below.
    for (const int n : {number->min, number->max}) {
      trials.push_back({std::to_string(n), [f = number->field, n](const CliOptions& o) { return o.*f == n; }});
    }
    for (const int n : {number->min - 1, number->max + 1}) trials.push_back({std::to_string(n), nullptr});
    // A valid number with text after it must be refused, not read up to where its digits end.
    trials.push_back({std::to_string(number->min) + "px", nullptr});
  } else if (const auto* choice = std::get_if<SetChoice>(&target)) {
    for (const Choice& c : choice->choices) {
      trials.push_back({std::string(c.name), [f = choice->field, v = c.value](const CliOptions& o) { return o.*f == v; }});
    }
    trials.push_back({"no-such-choice", nullptr});
  } else if (const auto* size = std::get_if<SetSize>(&target)) {
    // Width and height are given different values, least by greatest and the other way round, so
    // that swapped fields are noticed: with 3 to 4096, "3x4096" must give width 3 and height 4096.
    const auto sized = [s = *size](int w, int h) {
      return [s, w, h](const CliOptions& o) { return o.*s.width == w && o.*s.height == h; };
    };
    trials.push_back({std::to_string(size->min) + "x" + std::to_string(size->max), sized(size->min, size->max)});
    trials.push_back({std::to_string(size->max) + "x" + std::to_string(size->min), sized(size->max, size->min)});
    // Puts one side out of range at a time, the other staying valid, so that each side's check is
    // tried by itself.
    for (const int n : {size->min - 1, size->max + 1}) {
      trials.push_back({std::to_string(n) + "x" + std::to_string(size->min), nullptr});
      trials.push_back({std::to_string(size->min) + "x" + std::to_string(n), nullptr});
    }
    trials.push_back({std::to_string(size->min), nullptr});
  }
  return trials;
}

// The least that `command` needs besides the option `name` (an answer of check or not) to be a
// complete command line.
std::vector<std::string> Rest(Command command, std::string_view name = {}, bool answers = false) {
  // Keeps a trial from failing for want of something else: with the rest in place, an error can be
  // put down to the option under test. What `name` already supplies is left out, so it is not
  // given twice.
  std::vector<std::string> rest;
  if (command == Command::Faces) return rest;
  if (command == Command::Preview) {
    if (name != "--text") rest.insert(rest.end(), {"--text", "t"});
    if (name != "--out") rest.insert(rest.end(), {"--out", "o.png"});
    return rest;
  }
  // Apply, Remove and Check come this far; each needs an account, which either --id or --folder
  // names.
  if (name != "--id" && name != "--folder") rest.insert(rest.end(), {"--folder", "/x"});
  // Check also needs its answer, unless the option under test is that answer.
  if (command == Command::Check && !answers) rest.push_back("--no");
  return rest;
}

TEST(OptionTable, EachCommandReadsItsOptionsIntoTheirFields) {
  for (const OptionRow& option : OptionTable()) {
    // These options change the command itself, so the check below that the command stays the same
    // would not hold for them.
    if (std::holds_alternative<SwitchCommand>(option.target)) continue;
    std::vector<std::string_view> spellings = {option.name};
    if (!option.alias.empty()) spellings.push_back(option.alias);
    // A malformed argument is answered with the option's `refused` text, or with `missing` when it
    // has no such text.
    const Said refused(option.refused.empty() ? option.missing : option.refused);
    for (const Command command : kCommands) {
      if (!option.commands.Contains(command)) continue;
      for (const std::string_view spelling : spellings) {
        for (const Trial& trial : TrialsOf(option)) {
          const std::string name(spelling);
          // Both "--name value" and "--name=value".
          std::vector<std::vector<std::string>> lines = {{NameOf(command), name}};
          // An option without an argument has just the one spelling of the line; the form with "="
          // is added only when there is something to put after it.
          if (trial.argument) {
            lines[0].push_back(*trial.argument);
            lines.push_back({NameOf(command), name + "=" + *trial.argument});
          }
          for (auto& line : lines) {
            const auto rest = Rest(command, option.name, std::holds_alternative<SetAnswer>(option.target));
            line.insert(line.end(), rest.begin(), rest.end());
            const ParseResult parsed = ParseCommandLine(line);
            const std::string what = NameOf(command) + " " + name + " " + trial.argument.value_or("");
            if (!trial.holds) {
              EXPECT_FALSE(parsed.options) << what;
              EXPECT_EQ(parsed.error, refused) << what;
            } else {
              // Asserted, not just expected, because the next lines dereference the options.
              ASSERT_TRUE(parsed.options) << what << ": " << parsed.error;
              EXPECT_EQ(parsed.options->command, command) << what;
              EXPECT_TRUE(trial.holds(*parsed.options)) << what;
            }
          }
        }
        if (TakesArgument(option)) {
          // The option ends the line, so there is no word that could be its argument. The line
          // also lacks what Rest() would add, yet the error must be the one about the missing
          // argument.
          const ParseResult bare = ParseCommandLine({NameOf(command), std::string(spelling)});
          EXPECT_EQ(bare.error, Said(option.missing)) << spelling;
        }
      }
    }
  }
}

TEST(OptionTable, HelpAndVersionStandAnywhere) {
  for (const OptionRow& option : OptionTable()) {
    const auto* switchTo = std::get_if<SwitchCommand>(&option.target);
    if (switchTo == nullptr) continue;
    std::vector<std::string_view> spellings = {option.name};
    if (!option.alias.empty()) spellings.push_back(option.alias);
    for (const std::string_view spelling : spellings) {
      const std::string name(spelling);
      // The unknown option after the name shows that nothing behind it can turn the line into an
      // error. The lines that begin with a command also lack what that command needs, such as
      // --text for preview.
      std::vector<std::vector<std::string>> lines = {{name}, {name, "--unknown"}};
      for (const Command command : kCommands) lines.push_back({NameOf(command), name, "--unknown"});
      for (const auto& line : lines) {
        const ParseResult parsed = ParseCommandLine(line);
        ASSERT_TRUE(parsed.options) << line[0] << " " << name << ": " << parsed.error;
        EXPECT_EQ(parsed.options->command, switchTo->command) << line[0] << " " << name;
        // After a command, the help is that command's.
        const auto command =
            std::ranges::find(CommandTable(), line[0], [](const CommandRow& row) { return std::string(row.name); });
        // The first word is either a command or the option itself. "remove --help" must give the
        // help for Remove, while "--help" alone and "remove --version" leave `helpFor` empty.
        const bool forCommand = switchTo->command == Command::Help && command != CommandTable().end();
        EXPECT_EQ(parsed.options->helpFor, forCommand ? std::optional(command->command) : std::nullopt) << line[0] << " " << name;
      }
    }
  }
}

// Parses for each row the shortest complete line, so a name in the table that the parser does not
// know, or takes for another command, fails.
TEST(OptionTable, NamesEveryCommand) {
  std::set<Command> named;
  for (const CommandRow& command : CommandTable()) {
    named.insert(command.command);
    std::vector<std::string> line = {std::string(command.name)};
    const auto rest = Rest(command.command);
    line.insert(line.end(), rest.begin(), rest.end());
    const ParseResult parsed = ParseCommandLine(line);
    ASSERT_TRUE(parsed.options) << command.name << ": " << parsed.error;
    EXPECT_EQ(parsed.options->command, command.command) << command.name;
  }
  // Ties the table to kCommands in both directions, so a command added to one of them has to be
  // added to the other for the tests above to cover it.
  EXPECT_EQ(named, std::set<Command>(std::begin(kCommands), std::end(kCommands)));
}

}  // namespace
}  // namespace rf::cli
