#pragma once
// The bash completion of runeface-cli, written from its command and option tables when the
// program is built, so that it offers each command exactly the options the program takes.
#include <string>

namespace rf::cli {

// The whole script: after the program's name its commands, after a command that command's own
// options, after an option what its argument can be (files, folders, PNG files, the choices of
// a choice, the numbers of a short range, the faces that `runeface-cli faces` lists).
std::string CompletionScript();

}  // namespace rf::cli
