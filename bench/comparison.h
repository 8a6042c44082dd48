#pragma once
// One operation of the program against its floor: whole processes, each run on a copy of one
// account, the floor doing the operation's file work as a reference run of it did it, in
// alternating pairs whose order flips from pair to pair, the disk synced before each run.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/child_process.h"

namespace bench {

// The account an operation works on, in a folder of its own: its emoticon folder there, and
// whether the Linux program finds it through the Wine prefix that the folder is (else it is named).
struct Account {
  std::filesystem::path dir;
  std::filesystem::path emoticonFolder;  // relative to dir
  bool prefix = false;
  std::filesystem::path EmoticonFolder() const { return dir / emoticonFolder; }
};

inline constexpr double kNoBound = -1;

struct Operation {
  std::string title;
  // Makes the account as the operation finds it, in a new folder.
  std::function<bool(const std::filesystem::path& dir, Account& account)> make;
  std::vector<std::string> arguments;  // of runeface-cli, but the account
  double notSyncedBound = 0;           // 0: not compared; kNoBound: compared, within no bound
  double syncedBound = 0;
};

// Not synced: the program with its syncs made to do nothing against the floor writing from one
// thread and syncing nothing. Synced: the program as it is against the floor writing from as
// many threads as the program writes with, and syncing as durably as the program.
enum class Durability { kNotSynced, kSynced };

// How the program and its floor are run: by the Linux builds, or by the Windows ones under Wine.
struct Target {
  std::string name;
  bool syncsCanBeLeftOut;
  std::function<Program(const Operation&, const Account&, Durability)> program;
  std::function<Program(const std::filesystem::path& archive, const Account&, Durability)> floor;
};

struct Figure {
  std::string title;
  Durability durability;
  double bound;
  double ratio = 0;    // the median of the pairs' ratios
  double program = 0;  // medians, in milliseconds
  double floor = 0;
  long peakKilobytes = 0;
};

class Comparison {
 public:
  Comparison(Target target, std::filesystem::path work, int pairs);
  // Measures the operation against its floors, adding a figure for each; false (having said
  // why) when a run fails.
  bool Measure(const Operation& operation, std::vector<Figure>& figures);

 private:
  bool Reference(const Operation& operation, const Account& made, std::string& archive);
  bool Pairs(const Operation& operation, const Account& account, const std::filesystem::path& archive, Figure& figure);
  bool Failed(const std::string& what, const ChildRun& run) const;

  Target target_;
  std::filesystem::path work_;
  int pairs_;
};

}  // namespace bench
