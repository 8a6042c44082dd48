// write-cli-documents COMPLETION KOREAN_MANUAL: writes the bash completion and the Korean manual
// page of runeface-cli from its option table, for the package.
#include <cstdio>
#include <fstream>
#include <string>

#include "cli/completion_script.h"
#include "cli/manual_page.h"
#include "runeface_version.h"

namespace {

bool Write(const char* path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) std::perror(path);
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fputs("usage: write-cli-documents COMPLETION KOREAN_MANUAL\n", stderr);
    return 2;
  }
  const bool written = Write(argv[1], rf::cli::CompletionScript()) && Write(argv[2], rf::cli::KoreanManualPage(RUNEFACE_VERSION));
  return written ? 0 : 1;
}
