// write-cli-completion FILE: writes the bash completion of runeface-cli, for the package.
#include <cstdio>
#include <fstream>

#include "cli/completion_script.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fputs("usage: write-cli-completion FILE\n", stderr);
    return 2;
  }
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << rf::cli::CompletionScript();
  file.close();
  if (!file) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
