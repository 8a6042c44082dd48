#pragma once
// The Korean manual page of runeface-cli (man/ko), written from its command and option tables
// when the program is built. The English page, with its examples and the account's files, is
// written by hand (packaging/linux/runeface-cli.1.in).
#include <string>
#include <string_view>

namespace rf::cli {

// The page in man's markup: its commands, each option with what it is and the commands that
// take it, the exit statuses, the locale variables.
std::string KoreanManualPage(std::string_view version);

}  // namespace rf::cli
