// The program's operations against their floors, whole processes: `runeface-cli` on a fresh
// account and apply_floor doing the same file work (worked out from a reference run of the
// operation: the same names, bytes and count) on another, alternating, the order flipping from
// pair to pair, the disk synced before each run. Each figure is the median of the pairs' ratios:
//
//   - not synced: the program with its syncs made to do nothing (bench/no_sync.c loaded into it)
//     against the floor writing from one thread and syncing nothing;
//   - synced: the program as it is against the floor writing from as many threads as the program
//     writes pictures with, then syncing once, as durable as the program makes its files.
//
// Then the peak memory of Apply in an account against Apply in a bare one, and a table of every
// bound with its figure. `apply_benchmark [PAIRS] [--only WORD]`: PAIRS pairs of each (default
// 21); --only measures the operations whose title holds WORD.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/child_process.h"
#include "bench/folder_state.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/file_work.h"
#include "platform/program_folder.h"
#include "platform/text.h"
#include "tools/demo_prefix.h"

namespace fs = std::filesystem;

namespace {

// The file the start face 굴림 is drawn with.
const fs::path kDefaultFaceFile = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWhole(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A subset file (UTF-16LE with its mark) of these characters.
fs::path WriteSubset(const fs::path& file, std::u16string_view characters) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t c : characters) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  WriteWhole(file, bytes);
  return file;
}

std::u16string HangulSyllables(std::size_t count) {
  std::u16string text;
  for (char16_t c = 0xAC00; c <= 0xD7A3 && text.size() < count; ++c) text.push_back(c);
  return text;
}

// Every character of the Basic Multilingual Plane that the face maps to a glyph, but the controls
// and the blank, which a subset file cannot hold.
std::u16string CharactersOfFace(const fs::path& file) {
  std::u16string text;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return text;
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), 0, &face) == 0) {
    FT_UInt index = 0;
    for (FT_ULong code = FT_Get_First_Char(face, &index); index != 0; code = FT_Get_Next_Char(face, code, &index)) {
      if (code > 0x20 && code < 0x10000 && (code < 0xD800 || code > 0xDFFF) && code != 0x7F && code != 0xFEFF) {
        text.push_back(static_cast<char16_t>(code));
      }
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return text;
}

// The account an operation works on, in a folder of its own: its emoticon folder there, and
// whether the program finds it through the Wine prefix that the folder is (else it is named).
struct Account {
  fs::path dir;
  fs::path emoticonFolder;  // relative to dir
  bool prefix = false;
  fs::path EmoticonFolder() const { return dir / emoticonFolder; }
};

// A copy of an account in another folder (links copied as links).
Account CopyOf(const Account& account, const fs::path& dir) {
  fs::remove_all(dir);
  fs::copy(account.dir, dir, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  Account copy = account;
  copy.dir = dir;
  return copy;
}

struct Operation {
  std::string title;
  // Makes the account as the operation finds it, in a new folder.
  std::function<bool(const fs::path& dir, Account& account)> make;
  std::vector<std::string> arguments;  // of runeface-cli
  double notSyncedBound = 0;           // 0: not compared
  double syncedBound = 0;
};

enum class Durability { kNotSynced, kSynced };

struct Figure {
  std::string title;
  Durability durability;
  double bound;
  double ratio = 0;
  double program = 0;
  double floor = 0;
  long peakKilobytes = 0;
};

class Bench {
 public:
  Bench(fs::path programs, fs::path work, int pairs) : programs_(std::move(programs)), work_(std::move(work)), pairs_(pairs) {}

  // Measures the operation against its floors; false (having said why) when a run fails.
  bool Measure(const Operation& operation, std::vector<Figure>& figures) {
    // Every run starts from a copy of one account, so that the floor's archive names its files.
    Account account;
    fs::remove_all(work_ / "account");
    if (!operation.make(work_ / "account", account)) return false;
    std::string archive;
    if (!Reference(operation, account, archive)) return false;
    const fs::path archiveFile = work_ / "floor.archive";
    WriteWhole(archiveFile, archive);
    std::printf("%s: %zu files written\n", operation.title.c_str(), bench::FilesWritten(archive));
    for (const Durability durability : {Durability::kNotSynced, Durability::kSynced}) {
      const double bound = durability == Durability::kSynced ? operation.syncedBound : operation.notSyncedBound;
      if (bound == 0) continue;
      Figure figure{operation.title, durability, bound};
      if (!Pairs(operation, account, archiveFile, figure)) return false;
      std::printf("  %-10s program %7.1f ms, floor %7.1f ms, ratio %.2f (bound %.2f: %s), peak memory %.1f MB\n",
                  durability == Durability::kSynced ? "synced:" : "not synced:", figure.program, figure.floor,
                  figure.ratio, bound, figure.ratio <= bound ? "within" : "NOT within",
                  static_cast<double>(figure.peakKilobytes) / 1024.0);
      std::fflush(stdout);
      figures.push_back(figure);
    }
    return true;
  }

 private:
  // The file work of the operation, from a run of it.
  bool Reference(const Operation& operation, const Account& made, std::string& archive) {
    const Account account = CopyOf(made, work_ / "reference");
    const bench::FolderState before = bench::ReadFolderState(account.EmoticonFolder());
    const bench::ChildRun run = bench::Run(ProgramRun(operation, account, Durability::kSynced), work_ / "log");
    if (run.status != 0 && run.status != 3) return Failed("the reference run", run);  // 3: some characters not applied
    archive = bench::WorkBetween(before, bench::ReadFolderState(account.EmoticonFolder()));
    fs::remove_all(account.dir);
    return true;
  }

  bench::Program ProgramRun(const Operation& operation, const Account& account, Durability durability) const {
    bench::Program program{{(programs_ / "runeface-cli").string()}, {}};
    program.arguments.insert(program.arguments.end(), operation.arguments.begin(), operation.arguments.end());
    if (account.prefix) {
      program.arguments.insert(program.arguments.begin() + 2, {"--id", "demo"});
      program.environment.emplace_back("WINEPREFIX", account.dir.string());
    } else {
      program.arguments.insert(program.arguments.begin() + 2, {"--folder", account.EmoticonFolder().string()});
    }
    if (durability == Durability::kNotSynced) program.environment.emplace_back("LD_PRELOAD", (programs_ / "libno_sync.so").string());
    return program;
  }

  bench::Program FloorRun(const fs::path& archive, const Account& account, Durability durability) const {
    const int threads = durability == Durability::kSynced ? rf::FileThreadsForThisMachine() : 1;
    return {{(programs_ / "apply_floor").string(), archive.string(), account.EmoticonFolder().string(), std::to_string(threads),
             durability == Durability::kSynced ? "sync" : "no-sync"},
            {}};
  }

  bool Pairs(const Operation& operation, const Account& account, const fs::path& archive, Figure& figure) {
    std::vector<double> programTimes, floorTimes, ratios;
    for (int pair = 0; pair < pairs_; ++pair) {
      const Account programAccount = CopyOf(account, work_ / "program");
      const Account floorAccount = CopyOf(account, work_ / "floor");
      bench::ChildRun program, floor;
      // The order flips from pair to pair, so that neither side always comes first after a sync.
      for (int side = 0; side < 2; ++side) {
        sync();
        if ((side + pair) % 2 == 0) {
          program = bench::Run(ProgramRun(operation, programAccount, figure.durability), work_ / "log");
          if (program.status != 0 && program.status != 3) return Failed(operation.title.c_str(), program);
        } else {
          floor = bench::Run(FloorRun(archive, floorAccount, figure.durability), work_ / "log");
          if (floor.status != 0) return Failed("the floor", floor);
        }
      }
      programTimes.push_back(program.milliseconds);
      floorTimes.push_back(floor.milliseconds);
      ratios.push_back(program.milliseconds / floor.milliseconds);
      figure.peakKilobytes = std::max(figure.peakKilobytes, program.peakKilobytes);
      fs::remove_all(work_ / "program");
      fs::remove_all(work_ / "floor");
    }
    figure.program = Median(programTimes);
    figure.floor = Median(floorTimes);
    figure.ratio = Median(ratios);
    return true;
  }

  bool Failed(const char* what, const bench::ChildRun& run) const {
    std::fprintf(stderr, "%s ended with status %d:\n%s", what, run.status, ReadWhole(work_ / "log").c_str());
    return false;
  }

  fs::path programs_;
  fs::path work_;
  int pairs_;
};

const rf::tools::DemoPrefixOptions kDemo;

fs::path DemoEmoticonFolder(const fs::path& prefix) {
  return rf::tools::DemoLocalAppData(prefix, kDemo) / "SK Communications" / "NATEON" / kDemo.accountFolder / "Emoticons";
}

bool MakeDemo(const fs::path& dir, Account& account) {
  std::string error;
  if (!rf::tools::MakeDemoPrefix(dir, kDemo, error)) {
    std::fprintf(stderr, "cannot make a demo prefix: %s\n", error.c_str());
    return false;
  }
  account = {dir, DemoEmoticonFolder(dir).lexically_relative(dir), true};
  return true;
}

// The demo account after an Apply of the default subset.
std::function<bool(const fs::path&, Account&)> MakeApplied(const fs::path& programs, const fs::path& log) {
  return [programs, log](const fs::path& dir, Account& account) {
    if (!MakeDemo(dir, account)) return false;
    const bench::ChildRun run = bench::Run({{(programs / "runeface-cli").string(), "apply", "--id", "demo", "--size", "12"},
                                            {{"WINEPREFIX", dir.string()}}},
                                           log);
    if (run.status != 0) std::fprintf(stderr, "the first Apply ended with status %d\n", run.status);
    return run.status == 0;
  };
}

// A large account as the one-character check finds it: 3,000 files in the emoticon folder and a
// catalogue of 1,000 one-character items whose pictures are all missing, plus 1,000 whose
// pictures are there (found only without regard to case) and are moved.
bool MakeCheckedAccount(const fs::path& dir, Account& account) {
  const fs::path folder = dir / "Emoticons";
  fs::create_directories(folder);
  std::u16string text(rf::kCatalogueHeader);
  for (int i = 0; i < 2000; ++i) {
    const std::u16string name(1, static_cast<char16_t>(0x4E00 + i));
    const std::u16string file = (i < 1000 ? u"missing" : u"pic") + rf::Utf8ToUtf16(std::to_string(i));
    text += rf::FormatItemLine(name, u"false", file);
    if (i >= 1000) WriteWhole(folder / ("PIC" + std::to_string(i) + ".GIF"), "picture " + std::to_string(i));
  }
  for (int i = 0; i < 2000; ++i) WriteWhole(folder / ("other" + std::to_string(i) + ".bmp"), "picture");
  text += rf::kCatalogueFooter;
  std::string bytes = "\xFF\xFE";
  rf::AppendUtf16Le(bytes, text);
  WriteWhole(folder / "emoticons_u.sm", bytes);
  account = {dir, "Emoticons", false};
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!bench::StartLauncher()) {
    std::fprintf(stderr, "cannot start the process that starts the programs\n");
    return 1;
  }
  int pairs = 21;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else {
      pairs = std::max(1, std::atoi(argv[i]));
    }
  }
  const fs::path work = fs::temp_directory_path() / ("runeface-bench-" + std::to_string(getpid()));
  fs::create_directories(work);
  const fs::path programs = rf::RunningProgramFolder();
  const std::vector<std::string> apply = {"apply", "--size", "12"};
  const auto applyOf = [&](const fs::path& subset) {
    std::vector<std::string> arguments = apply;
    arguments.insert(arguments.end(), {"--subset", subset.string()});
    return arguments;
  };
  const std::u16string faceCharacters = CharactersOfFace(kDefaultFaceFile);
  const std::string allGlyphs = "all " + std::to_string(faceCharacters.size()) + " characters of the default face at 12 px";
  const std::vector<Operation> operations = {
      {"Apply of the default subset (2,906 characters) at 12 px", MakeDemo, apply, 0.85, 1.15},
      {"Apply of 100 characters", MakeDemo, applyOf(WriteSubset(work / "100.txt", HangulSyllables(100))), 2.0, 2.0},
      {"Apply of 1,000 characters", MakeDemo, applyOf(WriteSubset(work / "1000.txt", HangulSyllables(1000))), 1.2, 1.2},
      {"Apply of the 11,172 Hangul syllables", MakeDemo, applyOf(WriteSubset(work / "hangul.txt", HangulSyllables(11172))), 0.85, 1.15},
      {"Apply of " + allGlyphs, MakeDemo, applyOf(WriteSubset(work / "face.txt", faceCharacters)), 0.85, 1.15},
      {"a second Apply of the default subset", MakeApplied(programs, work / "setup.log"), apply, 0, 1.1},
      {"Remove after an Apply of the default subset", MakeApplied(programs, work / "setup.log"), {"remove"}, 0, 1.1},
      {"the one-character check of a large account", MakeCheckedAccount, {"check", "--yes"}, 0, 1.1},
  };
  Bench bench(programs, work, pairs);
  std::vector<Figure> figures;
  bool ok = true;
  for (const Operation& operation : operations) {
    if (!only.empty() && operation.title.find(only) == std::string::npos) continue;
    ok = bench.Measure(operation, figures) && ok;
  }
  fs::remove_all(work);

  std::printf("\n%-72s %-11s %6s %6s\n", "figure", "durability", "ratio", "bound");
  bool within = true;
  long bare = 0, account = 0;
  for (const Figure& figure : figures) {
    std::printf("%-72s %-11s %6.2f %6.2f %s\n", figure.title.c_str(), figure.durability == Durability::kSynced ? "synced" : "not synced",
                figure.ratio, figure.bound, figure.ratio <= figure.bound ? "" : "NOT within");
    within = within && figure.ratio <= figure.bound;
    if (figure.durability != Durability::kSynced) continue;
    if (figure.title.starts_with("Apply of the default subset")) bare = figure.peakKilobytes;
    if (figure.title.starts_with("a second Apply")) account = figure.peakKilobytes;
  }
  if (bare > 0 && account > 0) {
    const double more = static_cast<double>(account - bare) / 1024.0;
    std::printf("%-72s %-11s %+5.1f MB %4.1f MB %s\n", "peak memory of Apply in an account, more than in a bare one", "", more, 2.0,
                more <= 2.0 ? "" : "NOT within");
  }
  return ok ? 0 : 1;
}
