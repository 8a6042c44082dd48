// Writes the embedded-font target's seeds: each TrueType font given, wrapped as an Embedded
// OpenType file, plain and obfuscated. usage: make-eot-seeds OUTPUT_FOLDER FONT.ttf...
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/eot_writer.h"
#include "support/files.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make-eot-seeds OUTPUT_FOLDER FONT.ttf...\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path out = argv[1];
  fs::create_directories(out);
  for (int i = 2; i < argc; ++i) {
    const fs::path font = argv[i];
    const std::string ttf = rf::test::ReadBytes(font);
    if (ttf.empty()) {
      std::fprintf(stderr, "make-eot-seeds: cannot read %s\n", argv[i]);
      return 1;
    }
    const std::string stem = font.stem().string();
    rf::test::WriteBytes(out / (stem + ".eot"), rf::test::MakeEot(ttf, u"RF Seed"));
    rf::test::WriteBytes(out / (stem + "-obfuscated.eot"), rf::test::MakeEot(ttf, u"RF Seed", true));
  }
  return 0;
}
