// The program's operations against their floors, whole processes (bench/comparison.h): Apply of
// the default subset, of 100 and 1,000 characters, of the 11,172 Hangul syllables and of every
// character of the default face; a second Apply, Remove and the one-character check; each not
// synced and synced as its bounds say; and Apply with effects. Then the peak memory of Apply in
// an account against Apply in a bare one, a table of every bound with its figure, and Apply with
// effects against Apply without.
//
// `apply_benchmark [PAIRS] [--only WORD] [--cli PROGRAM] [--windows WINDOWS_BUILD]`: PAIRS pairs
// of each (default 21); --only measures the operations whose title holds WORD; --cli measures
// another build's runeface-cli against the same floors; --windows measures the Windows program of
// that build under Wine too, in a Wine prefix of its own, against its Win32 floor.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/accounts.h"
#include "bench/child_process.h"
#include "bench/comparison.h"
#include "bench/targets.h"
#include "platform/program_folder.h"

namespace fs = std::filesystem;

namespace {

// The file the start face 굴림 is drawn with.
const fs::path kDefaultFaceFile = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";

const char* const kWineEnvironment[][2] = {
    {"LANG", "ko_KR.UTF-8"}, {"LC_ALL", "ko_KR.UTF-8"}, {"WINEDEBUG", "-all"}, {"WINEDLLOVERRIDES", "mscoree,mshtml="}};

// Runs a Wine tool in `prefix`; false when it fails.
bool WineTool(const fs::path& prefix, std::vector<std::string> arguments, const fs::path& log) {
  bench::Program program{{"/usr/bin/env"}, {{"WINEPREFIX", prefix.string()}}};
  for (const auto& [name, value] : kWineEnvironment) program.environment.emplace_back(name, value);
  program.arguments.insert(program.arguments.end(), arguments.begin(), arguments.end());
  return bench::Run(program, log).status == 0;
}

bool Measure(bench::Comparison& comparison, const std::vector<bench::Operation>& operations, const std::string& only,
             std::vector<bench::Figure>& figures) {
  bool ok = true;
  for (const bench::Operation& operation : operations) {
    if (!only.empty() && operation.title.find(only) == std::string::npos) continue;
    ok = comparison.Measure(operation, figures) && ok;
  }
  return ok;
}

void PrintTable(const std::vector<bench::Figure>& figures) {
  std::printf("\n%-86s %-11s %6s %6s\n", "figure", "durability", "ratio", "bound");
  long bare = 0, account = 0;
  double plain = 0, thin = 0, thick = 0;  // the median times of Apply without effects and with them
  for (const bench::Figure& figure : figures) {
    const bool synced = figure.durability == bench::Durability::kSynced;
    const bool onLinux = figure.title.find("(Linux)") != std::string::npos;
    if (synced && onLinux && figure.title.find("1 px outline") != std::string::npos) thin = figure.program;
    if (synced && onLinux && figure.title.find("3 px outline") != std::string::npos) thick = figure.program;
    if (figure.bound == bench::kNoBound) continue;
    std::printf("%-86s %-11s %6.2f %6.2f %s\n", figure.title.c_str(), synced ? "synced" : "not synced", figure.ratio,
                figure.bound, figure.ratio <= figure.bound ? "" : "NOT within");
    if (!synced || !onLinux) continue;
    if (figure.title.starts_with("Apply of the default subset")) {
      bare = figure.peakKilobytes;
      plain = figure.program;
    }
    if (figure.title.starts_with("a second Apply")) account = figure.peakKilobytes;
  }
  if (plain > 0 && thin > 0 && thick > 0) {
    std::printf("Apply with effects against Apply without (Linux, synced): %.2f (1 px), %.2f (3 px)\n", thin / plain,
                thick / plain);
  }
  if (bare > 0 && account > 0) {
    const double more = static_cast<double>(account - bare) / 1024.0;
    std::printf("%-86s %-11s %+4.1fMB %4.1fMB %s\n", "peak memory of Apply in an account, more than in a bare one (Linux)", "",
                more, 2.0, more <= 2.0 ? "" : "NOT within");
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!bench::StartLauncher()) {
    std::fprintf(stderr, "cannot start the process that starts the programs\n");
    return 1;
  }
  int pairs = 21;
  std::string only;
  std::optional<fs::path> windows;
  std::optional<fs::path> cli;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else if (argument == "--cli" && i + 1 < argc) {
      cli = fs::absolute(argv[++i]);
    } else if (argument == "--windows" && i + 1 < argc) {
      windows = fs::absolute(argv[++i]);
    } else {
      pairs = std::max(1, std::atoi(argv[i]));
    }
  }
  const fs::path work = fs::temp_directory_path() / ("runeface-bench-" + std::to_string(getpid()));
  fs::create_directories(work);
  const fs::path programs = rf::RunningProgramFolder();
  const fs::path measured = cli.value_or(programs / "runeface-cli");
  const std::vector<std::string> apply = {"apply", "--size", "12"};
  const auto applyOf = [&](const fs::path& subset) {
    std::vector<std::string> arguments = apply;
    arguments.insert(arguments.end(), {"--subset", subset.string()});
    return arguments;
  };
  const auto withEffects = [&](int pixels) {
    std::vector<std::string> arguments = apply;
    arguments.insert(arguments.end(), {"--outline", std::to_string(pixels), "--shadow", std::to_string(pixels)});
    return arguments;
  };
  const auto applied = bench::MakeApplied(measured, work / "setup.log");
  const std::u16string faceCharacters = bench::CharactersOfFace(kDefaultFaceFile);
  const std::string allGlyphs = "all " + std::to_string(faceCharacters.size()) + " characters of the default face at 12 px";
  const std::vector<bench::Operation> operations = {
      {"Apply of the default subset (2,906 characters) at 12 px", bench::MakeDemo, apply, 0.85, 1.15},
      {"Apply of 100 characters", bench::MakeDemo, applyOf(bench::WriteSubset(work / "100.txt", bench::HangulSyllables(100))),
       2.0, 2.0},
      {"Apply of 1,000 characters", bench::MakeDemo, applyOf(bench::WriteSubset(work / "1000.txt", bench::HangulSyllables(1000))),
       1.2, 1.2},
      {"Apply of the 11,172 Hangul syllables", bench::MakeDemo,
       applyOf(bench::WriteSubset(work / "hangul.txt", bench::HangulSyllables(11172))), 0.85, 1.15},
      {"Apply of " + allGlyphs, bench::MakeDemo, applyOf(bench::WriteSubset(work / "face.txt", faceCharacters)), 0.85, 1.15},
      {"a second Apply of the default subset", applied, apply, 0, 1.1},
      {"Remove after an Apply of the default subset", applied, {"remove"}, 0, 1.1},
      {"the one-character check of a large account", bench::MakeCheckedAccount, {"check", "--yes"}, 0, 1.1},
      {"Apply of the default subset with a 1 px outline and a 1 px shadow", bench::MakeDemo, withEffects(1), 0, bench::kNoBound},
      {"Apply of the default subset with a 3 px outline and a 3 px shadow", bench::MakeDemo, withEffects(3), 0, bench::kNoBound},
  };
  std::vector<bench::Figure> figures;
  bench::Comparison onLinux(bench::LinuxTarget(measured, programs), work, pairs);
  bool ok = Measure(onLinux, operations, only, figures);
  if (windows) {
    // One prefix for every run, made once: Wine's first start in a prefix takes seconds. Its
    // server stays up meanwhile, for the program and the floor alike.
    const fs::path prefix = work / "wine";
    if (WineTool(prefix, {"wineboot", "--init"}, work / "wine.log") &&
        WineTool(prefix, {"wineserver", "--wait"}, work / "wine.log") &&
        WineTool(prefix, {"wineserver", "-p"}, work / "wine.log")) {
      const std::vector<bench::Operation> onWindows = {
          {"Apply of the default subset (2,906 characters) at 12 px", bench::MakeDemo, apply, 0, 1.15},
          {"a second Apply of the default subset", applied, apply, 0, 1.1},
          {"Remove after an Apply of the default subset", applied, {"remove"}, 0, 1.1},
      };
      bench::Comparison underWine(bench::WindowsTarget(*windows, prefix), work, pairs);
      ok = Measure(underWine, onWindows, only, figures) && ok;
      WineTool(prefix, {"wineserver", "-k"}, work / "wine.log");
    } else {
      std::fprintf(stderr, "cannot make a Wine prefix in %s\n", prefix.c_str());
      ok = false;
    }
  }
  fs::remove_all(work);
  PrintTable(figures);
  return ok ? 0 : 1;
}
