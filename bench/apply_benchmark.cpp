// Runs `runeface-cli apply` on the default subset at 12 pixels into a fresh account and, in the
// same run, a floor: writing the same number of files of the same sizes into a fresh folder.
// Prints the median times of several runs, their ratio and the apply's peak memory.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/program_folder.h"

namespace fs = std::filesystem;

namespace {

struct ChildRun {
  double seconds = 0;
  long peakKilobytes = 0;
  int status = -1;
};

ChildRun RunApply(const fs::path& cli, const fs::path& folder) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) dup2(devNull, STDOUT_FILENO);
    execl(cli.c_str(), cli.c_str(), "apply", "--folder", folder.c_str(), "--size", "12", static_cast<char*>(nullptr));
    _exit(127);
  }
  ChildRun run;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakKilobytes = usage.ru_maxrss;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

double WriteFloor(const fs::path& folder, const std::vector<std::uintmax_t>& sizes) {
  fs::create_directories(folder);
  const auto start = std::chrono::steady_clock::now();
  std::vector<char> data;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    data.assign(sizes[i], 'x');
    std::ofstream out(folder / ("file" + std::to_string(i)), std::ios::binary);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const fs::path cli = rf::RunningProgramFolder() / "runeface-cli";
  const fs::path work = fs::temp_directory_path() / ("runeface-bench-" + std::to_string(getpid()));
  std::vector<double> applyTimes, floorTimes;
  long peak = 0;
  for (int i = 0; i < runs; ++i) {
    const fs::path account = work / ("account" + std::to_string(i)) / "Emoticons";
    fs::create_directories(account);
    const ChildRun run = RunApply(cli, account);
    if (run.status != 0) {
      std::fprintf(stderr, "apply failed with status %d\n", run.status);
      fs::remove_all(work);
      return 1;
    }
    std::vector<std::uintmax_t> sizes;
    for (const auto& entry : fs::directory_iterator(account)) sizes.push_back(entry.file_size());
    applyTimes.push_back(run.seconds);
    peak = std::max(peak, run.peakKilobytes);
    floorTimes.push_back(WriteFloor(work / ("floor" + std::to_string(i)), sizes));
    if (i == 0) std::printf("files per run: %zu\n", sizes.size());
  }
  fs::remove_all(work);
  const double apply = Median(applyTimes);
  const double floor = Median(floorTimes);
  std::printf("apply (runeface-cli, 2,906 characters at 12 px): %.1f ms median of %d\n", apply * 1000, runs);
  std::printf("floor (the same files written plainly):           %.1f ms median of %d\n", floor * 1000, runs);
  std::printf("ratio: %.2f\n", apply / floor);
  std::printf("peak memory of apply: %.1f MB\n", static_cast<double>(peak) / 1024.0);
  return 0;
}
