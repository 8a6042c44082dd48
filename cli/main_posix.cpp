// The arguments are the bytes of the user's UTF-8 locale.
#include "cli/run_program.h"
#include "platform/file_size_limit.h"

int main(int argc, char* argv[]) {
  rf::LetWritesFailPastTheFileSizeLimit();
  return rf::cli::RunProgram(std::vector<std::string>(argv + 1, argv + argc));
}
