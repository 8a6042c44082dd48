// make-demo-prefix DIR: a Wine prefix in which the messenger is installed for the id "demo".
#include <cstring>
#include <iostream>

#include "tools/demo_prefix.h"

int main(int argc, char* argv[]) {
  if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
    std::cerr << "usage: make-demo-prefix DIR\n"
                 "Creates a Wine prefix skeleton in DIR with the messenger installed and the account \"demo\".\n";
    return argc == 2 ? 0 : 2;
  }
  std::string error;
  if (!rf::tools::MakeDemoPrefix(argv[1], rf::tools::DemoPrefixOptions{}, error)) {
    std::cerr << "make-demo-prefix: " << error << "\n";
    return 1;
  }
  std::cout << "demo prefix ready in " << argv[1] << " (messenger id \"demo\")\n";
  return 0;
}
