// Apply against the floor, whole processes: `runeface-cli apply --id demo` on a fresh demo
// prefix, and apply_floor writing the same files (the same names, bytes and count, taken from a
// reference Apply) into an empty folder and putting them on the disk with one sync, as durable
// as Apply makes them. Runs alternate, the order flipping from pair to pair,
// with the disk synced before each; prints the medians, the median of the pairs' ratios and the
// peak memory of Apply (its maximum resident set), for the default subset and for the 11,172
// Hangul syllables; and the default subset with an outline and a shadow, against it without.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/file_archive.h"
#include "platform/program_folder.h"
#include "tools/demo_prefix.h"

namespace fs = std::filesystem;

namespace {

struct ChildRun {
  double milliseconds = 0;
  long peakKilobytes = 0;
  int status = -1;
};

// Runs the program to its end; its output goes to `log`.
ChildRun Run(const std::vector<std::string>& arguments, const std::optional<fs::path>& winePrefix, const fs::path& log) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (output >= 0) {
      dup2(output, STDOUT_FILENO);
      dup2(output, STDERR_FILENO);
    }
    if (winePrefix) setenv("WINEPREFIX", winePrefix->c_str(), 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  ChildRun run;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  run.peakKilobytes = usage.ru_maxrss;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (output >= 0) close(output);
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Workload {
  const char* title;
  std::optional<fs::path> subsetFile;
  std::vector<std::string> options = {};  // more options of apply
};

class Comparison {
 public:
  Comparison(fs::path programs, fs::path work) : programs_(std::move(programs)), work_(std::move(work)) {}

  // Measures `pairs` pairs; false (having said why) when a run fails. The median time of Apply
  // is kept in `applyMedian`.
  bool Measure(const Workload& workload, int pairs, double& applyMedian) {
    const fs::path reference = work_ / "reference";
    if (!MakePrefix(reference)) return false;
    std::map<std::string, std::string> before;
    for (const auto& entry : fs::directory_iterator(EmoticonFolder(reference))) {
      before[entry.path().filename().string()] = ReadWhole(entry.path());
    }
    const ChildRun first = RunApply(workload, reference);
    if (first.status != 0) return Failed("apply", first);
    // Every file that Apply wrote (new, or replaced with other bytes), each written anew by the floor.
    std::string archive;
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(EmoticonFolder(reference))) {
      const std::string name = entry.path().filename().string();
      std::string bytes = ReadWhole(entry.path());
      if (const auto old = before.find(name); old != before.end() && old->second == bytes) continue;
      bench::AppendRecord(archive, name, bytes);
      ++count;
    }
    const fs::path archiveFile = work_ / "floor.archive";
    std::ofstream(archiveFile, std::ios::binary).write(archive.data(), static_cast<std::streamsize>(archive.size()));
    fs::remove_all(reference);

    std::vector<double> applyTimes, floorTimes, ratios;
    long peak = 0;
    for (int pair = 0; pair < pairs; ++pair) {
      const fs::path prefix = work_ / "prefix";
      const fs::path floor = work_ / "floor";
      if (!MakePrefix(prefix)) return false;
      fs::create_directories(floor);
      ChildRun apply, written;
      // The order flips from pair to pair, so that neither side always comes first after a sync.
      for (int side = 0; side < 2; ++side) {
        sync();
        if ((side + pair) % 2 == 0) {
          apply = RunApply(workload, prefix);
        } else {
          written =
              Run({(programs_ / "apply_floor").string(), archiveFile.string(), floor.string()}, std::nullopt, work_ / "log");
        }
      }
      if (apply.status != 0) return Failed("apply", apply);
      if (written.status != 0) return Failed("floor", written);
      const auto floorCount = static_cast<std::size_t>(std::distance(fs::directory_iterator(floor), fs::directory_iterator()));
      if (floorCount != count) {
        std::fprintf(stderr, "the floor wrote %zu files, not %zu\n", floorCount, count);
        return false;
      }
      applyTimes.push_back(apply.milliseconds);
      floorTimes.push_back(written.milliseconds);
      ratios.push_back(apply.milliseconds / written.milliseconds);
      peak = std::max(peak, apply.peakKilobytes);
      std::printf("  pair %2d: apply %7.1f ms, floor %7.1f ms, ratio %.2f\n", pair + 1, apply.milliseconds, written.milliseconds,
                  ratios.back());
      fs::remove_all(prefix);
      fs::remove_all(floor);
    }
    std::printf("%s: %zu files\n", workload.title, count);
    applyMedian = Median(applyTimes);
    std::printf("  apply %.1f ms, floor %.1f ms (medians of %d pairs)\n", applyMedian, Median(floorTimes), pairs);
    // Apply makes its files as durable as the floor does: within this much of it, it does little else.
    constexpr double kWithin = 1.3;
    std::printf("  ratio %.2f (median of the pairs' ratios), %s %.1f\n", Median(ratios),
                Median(ratios) <= kWithin ? "within" : "NOT within", kWithin);
    std::printf("  peak memory of apply: %.1f MB\n", static_cast<double>(peak) / 1024.0);
    std::fflush(stdout);
    return true;
  }

 private:
  bool MakePrefix(const fs::path& dir) const {
    std::string error;
    if (rf::tools::MakeDemoPrefix(dir, options_, error)) return true;
    std::fprintf(stderr, "cannot make a demo prefix: %s\n", error.c_str());
    return false;
  }

  fs::path EmoticonFolder(const fs::path& prefix) const {
    return rf::tools::DemoLocalAppData(prefix, options_) / "SK Communications" / "NATEON" / options_.accountFolder / "Emoticons";
  }

  ChildRun RunApply(const Workload& workload, const fs::path& prefix) const {
    std::vector<std::string> arguments = {(programs_ / "runeface-cli").string(), "apply", "--id", "demo", "--size", "12"};
    if (workload.subsetFile) {
      arguments.push_back("--subset");
      arguments.push_back(workload.subsetFile->string());
    }
    arguments.insert(arguments.end(), workload.options.begin(), workload.options.end());
    return Run(arguments, prefix, work_ / "log");
  }

  bool Failed(const char* what, const ChildRun& run) const {
    std::fprintf(stderr, "%s ended with status %d:\n%s", what, run.status, ReadWhole(work_ / "log").c_str());
    return false;
  }

  fs::path programs_;
  fs::path work_;
  rf::tools::DemoPrefixOptions options_;
};

// Every precomposed Hangul syllable, as a subset file (UTF-16LE with its mark).
fs::path WriteHangulSubset(const fs::path& file) {
  std::string bytes = "\xFF\xFE";
  for (unsigned c = 0xAC00; c <= 0xD7A3; ++c) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

}  // namespace

int main(int argc, char* argv[]) {
  const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
  const fs::path work = fs::temp_directory_path() / ("runeface-bench-" + std::to_string(getpid()));
  fs::create_directories(work);
  Comparison comparison(rf::RunningProgramFolder(), work);
  const Workload workloads[] = {
      {"default subset (2,906 characters) at 12 px", std::nullopt},
      {"11,172 Hangul syllables at 12 px", WriteHangulSubset(work / "hangul.txt")},
      {"default subset at 12 px with a 1 px outline and a 1 px shadow", std::nullopt, {"--outline", "1", "--shadow", "1"}},
      {"default subset at 12 px with a 3 px outline and a 3 px shadow", std::nullopt, {"--outline", "3", "--shadow", "3"}},
  };
  bool ok = true;
  double medians[std::size(workloads)] = {};
  for (std::size_t i = 0; i < std::size(workloads) && ok; ++i) ok = comparison.Measure(workloads[i], pairs, medians[i]);
  if (ok) {
    // The effects against the same subset without them.
    std::printf("apply with effects against apply without: %.2f (1 px), %.2f (3 px)\n", medians[2] / medians[0],
                medians[3] / medians[0]);
  }
  fs::remove_all(work);
  return ok ? 0 : 1;
}
