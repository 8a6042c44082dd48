/*
 * Measures an operation of the program against a floor that repeats only its file work. Measure
 * makes one account, lets Reference run the program once on a copy to record what changed in the
 * emoticon folder, and then has Pairs time both sides on fresh copies for each durability. The
 * accounts, the archive and the log lie under work_ with fixed names, and each run overwrites the
 * log. The first failed run prints that log and ends the operation without a figure for the
 * durability at hand.
 */
#include "bench/comparison.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "bench/folder_state.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

// Takes a copy because it sorts. An even count gives the mean of the middle two: 1, 2, 4 and 10
// give 3.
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

// A copy of an account in another folder (links copied as links).
Account CopyOf(const Account& account, const fs::path& dir) {
  // fs::copy fails on files that already exist, so what an earlier or broken-off run left must go
  // first.
  fs::remove_all(dir);
  fs::copy(account.dir, dir, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  Account copy = account;
  copy.dir = dir;
  return copy;
}

// 3: some characters were not applied, which the runs of a face that lacks them may say.
bool Ran(const ChildRun& run) { return run.status == 0 || run.status == 3; }

}  // namespace

Comparison::Comparison(Target target, fs::path work, int pairs)
    : target_(std::move(target)), work_(std::move(work)), pairs_(pairs) {}

bool Comparison::Measure(const Operation& operation, std::vector<Figure>& figures) {
  // Every run starts from a copy of one account, so that the floor's archive names its files.
  Account account;
  fs::remove_all(work_ / "account");
  if (!operation.make(work_ / "account", account)) return false;
  std::string archive;
  if (!Reference(operation, account, archive)) return false;
  const fs::path archiveFile = work_ / "floor.archive";
  std::ofstream(archiveFile, std::ios::binary).write(archive.data(), static_cast<std::streamsize>(archive.size()));
  std::printf("%s (%s): %zu files written\n", operation.title.c_str(), target_.name.c_str(), FilesWritten(archive));
  for (const Durability durability : {Durability::kNotSynced, Durability::kSynced}) {
    const double bound = durability == Durability::kSynced ? operation.syncedBound : operation.notSyncedBound;
    // A bound of 0 leaves that durability out, whereas kNoBound has it measured and only drops the
    // verdict. A target that cannot leave out its syncs has no figure for not synced.
    if (bound == 0 || (durability == Durability::kNotSynced && !target_.syncsCanBeLeftOut)) continue;
    Figure figure{operation.title + " (" + target_.name + ")", durability, bound};
    if (!Pairs(operation, account, archiveFile, figure)) return false;
    std::printf("  %-11s program %7.1f ms, floor %7.1f ms, ratio %.2f",
                durability == Durability::kSynced ? "synced:" : "not synced:", figure.program, figure.floor, figure.ratio);
    if (bound != kNoBound) std::printf(" (bound %.2f: %s)", bound, figure.ratio <= bound ? "within" : "NOT within");
    std::printf(", peak memory %.1f MB\n", static_cast<double>(figure.peakKilobytes) / 1024.0);
    std::fflush(stdout);
    figures.push_back(figure);
  }
  fs::remove_all(work_ / "account");
  return true;
}

bool Comparison::Reference(const Operation& operation, const Account& made, std::string& archive) {
  const Account account = CopyOf(made, work_ / "reference");
  // Taken from the copy just before the run, so that the difference holds this operation's work
  // and not the making of the account.
  const FolderState before = ReadFolderState(account.EmoticonFolder());
  // Always a synced run; its one archive serves the floor at both durabilities.
  const ChildRun run = Run(target_.program(operation, account, Durability::kSynced), work_ / "log");
  if (!Ran(run)) return Failed("the reference run", run);
  archive = WorkBetween(before, ReadFolderState(account.EmoticonFolder()));
  fs::remove_all(account.dir);
  return true;
}

bool Comparison::Pairs(const Operation& operation, const Account& account, const fs::path& archive, Figure& figure) {
  std::vector<double> programTimes, floorTimes, ratios;
  for (int pair = 0; pair < pairs_; ++pair) {
    // A run changes its account, so each pair needs new copies: a second Apply in the same folder
    // would be different work.
    const Account programAccount = CopyOf(account, work_ / "program");
    const Account floorAccount = CopyOf(account, work_ / "floor");
    ChildRun program, floor;
    // The order flips from pair to pair, so that neither side always comes first after a sync.
    for (int side = 0; side < 2; ++side) {
      // Puts the fresh copies and the other side's writes on the disk first, so that their cost
      // does not fall into the run timed next.
      sync();
      if ((side + pair) % 2 == 0) {
        program = Run(target_.program(operation, programAccount, figure.durability), work_ / "log");
        if (!Ran(program)) return Failed(operation.title, program);
      } else {
        floor = Run(target_.floor(archive, floorAccount, figure.durability), work_ / "log");
        if (floor.status != 0) return Failed("the floor", floor);
      }
    }
    programTimes.push_back(program.milliseconds);
    floorTimes.push_back(floor.milliseconds);
    // Taken pair by pair, so that a slow spell hitting both sides largely cancels out. The median
    // of these can differ from the ratio of the medians: programs of 10, 20 and 40 ms against
    // floors of 10, 10 and 50 give 1, 2 and 0.8, so 1, while the medians 20 and 10 would give 2.
    ratios.push_back(program.milliseconds / floor.milliseconds);
    // The highest peak of all pairs, not a median, and the program's alone.
    figure.peakKilobytes = std::max(figure.peakKilobytes, program.peakKilobytes);
    fs::remove_all(work_ / "program");
    fs::remove_all(work_ / "floor");
  }
  figure.program = Median(programTimes);
  figure.floor = Median(floorTimes);
  figure.ratio = Median(ratios);
  return true;
}

// Returns false so that callers can pass it straight on. Call it before another Run, which would
// replace the log it prints.
bool Comparison::Failed(const std::string& what, const ChildRun& run) const {
  std::fprintf(stderr, "%s ended with status %d:\n%s", what.c_str(), run.status, ReadWhole(work_ / "log").c_str());
  return false;
}

}  // namespace bench
