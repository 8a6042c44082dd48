// How long the one-character check takes on a large account: 3,000 files in the emoticon
// folder and a catalogue of 1,000 one-character items whose pictures are all missing, plus
// 1,000 whose pictures are there (found only without regard to case) and are moved.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>

#include <string>

#include "catalogue/catalogue_file.h"
#include "catalogue/existing_emoticons.h"
#include "platform/text.h"

namespace {

namespace fs = std::filesystem;

class AnswerYes final : public rf::MessageBoxService {
 public:
  int Show(std::u16string_view, unsigned) override { return rf::IDYES; }
};

void WriteFile(const fs::path& file, std::string_view bytes) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) return;
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
}

// The account as the check finds it; the 1,000 present pictures are named in upper case.
void MakeAccount(const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::u16string text(rf::kCatalogueHeader);
  for (int i = 0; i < 2000; ++i) {
    const std::u16string name(1, static_cast<char16_t>(0x4E00 + i));
    const std::u16string file = (i < 1000 ? u"missing" : u"pic") + rf::Utf8ToUtf16(std::to_string(i));
    text += rf::FormatItemLine(name, u"false", file);
    if (i >= 1000) WriteFile(folder / ("PIC" + std::to_string(i) + ".GIF"), "picture");
  }
  for (int i = 0; i < 2000; ++i) WriteFile(folder / ("other" + std::to_string(i) + ".bmp"), "picture");
  text += rf::kCatalogueFooter;
  std::string bytes = "\xFF\xFE";
  for (const char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  WriteFile(rf::CataloguePath(folder), bytes);
}

void CheckLargeAccount(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("runeface-check-bench-" + std::to_string(getpid()));
  AnswerYes messages;
  for (auto _ : state) {
    state.PauseTiming();
    MakeAccount(folder);
    state.ResumeTiming();
    rf::CheckExistingEmoticons(rf::CatalogueContext{folder, messages});
  }
  fs::remove_all(folder);
}
BENCHMARK(CheckLargeAccount)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
