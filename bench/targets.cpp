/*
 * Describes how the benchmark's program and its floor are started on each platform, as argument
 * lists and environment variables; nothing is run here. Each target holds two functions that a
 * caller invokes with an account and a durability to get a Program. The functions keep copies of
 * the paths they need, so a target stays usable after the arguments it was built from are gone.
 */
#include "bench/targets.h"

#include <string>
#include <utility>
#include <vector>

#include "catalogue/file_work.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

// The Windows name of a Linux path, on drive Z:. It is made absolute first, then normalised, and
// only then are the slashes turned: /tmp/a/../b becomes Z:\tmp\b.
std::string WindowsPath(const fs::path& path) {
  std::string windows = "Z:" + fs::absolute(path).lexically_normal().string();
  for (char& c : windows) {
    if (c == '/') c = '\\';
  }
  return windows;
}

// The account's arguments: after the command (the program's first argument).
std::vector<std::string> WithAccount(const Operation& operation, std::vector<std::string> account) {
  // The operation must have at least one argument, since the insertion point is one past the
  // first. With {"x", "y"} and the account {"--id", "demo"} the result is x --id demo y.
  std::vector<std::string> arguments = operation.arguments;
  arguments.insert(arguments.begin() + 1, account.begin(), account.end());
  return arguments;
}

// The floor that does not sync writes from one thread; the synced one takes its count from the
// same function that Apply uses by default.
int FloorThreads(Durability durability) { return durability == Durability::kSynced ? rf::FileThreadsForThisMachine() : 1; }

}  // namespace

Target LinuxTarget(const fs::path& cli, const fs::path& programs) {
  Target target{"Linux", true, {}, {}};
  target.program = [cli, programs](const Operation& operation, const Account& account, Durability durability) {
    Program program{{cli.string()}, {}};
    // With a prefix the account is found through WINEPREFIX, set below to the account's own
    // folder; otherwise its emoticon folder is named outright.
    const std::vector<std::string> arguments = account.prefix
                                                   ? WithAccount(operation, {"--id", "demo"})
                                                   : WithAccount(operation, {"--folder", account.EmoticonFolder().string()});
    program.arguments.insert(program.arguments.end(), arguments.begin(), arguments.end());
    if (account.prefix) program.environment.emplace_back("WINEPREFIX", account.dir.string());
    if (durability == Durability::kNotSynced)
      program.environment.emplace_back("LD_PRELOAD", (programs / "libno_sync.so").string());
    return program;
  };
  target.floor = [programs](const fs::path& archive, const Account& account, Durability durability) {
    return Program{{(programs / "apply_floor").string(), archive.string(), account.EmoticonFolder().string(),
                    std::to_string(FloorThreads(durability)), durability == Durability::kSynced ? "sync" : "no-sync"},
                   {}};
  };
  return target;
}

Target WindowsTarget(const fs::path& windowsBuild, const fs::path& prefix) {
  // This prefix is the one Wine itself runs in, not the account's, so both commands name the
  // account by folder and its prefix flag plays no part.
  const std::vector<std::pair<std::string, std::string>> wine = {{"WINEPREFIX", prefix.string()},
                                                                 {"LANG", "ko_KR.UTF-8"},
                                                                 {"LC_ALL", "ko_KR.UTF-8"},
                                                                 {"WINEDEBUG", "-all"},
                                                                 {"WINEDLLOVERRIDES", "mscoree,mshtml="}};
  const fs::path programs = windowsBuild / "bin";
  Target target{"Windows under Wine", false, {}, {}};
  target.program = [programs, wine](const Operation& operation, const Account& account, Durability) {
    Program program{{"/usr/bin/env", "wine", (programs / "runeface-cli.exe").string()}, wine};
    const std::vector<std::string> arguments = WithAccount(operation, {"--folder", WindowsPath(account.EmoticonFolder())});
    program.arguments.insert(program.arguments.end(), arguments.begin(), arguments.end());
    return program;
  };
  // The floor flushes at either durability, as the program does; only its thread count follows the
  // durability.
  target.floor = [programs, wine](const fs::path& archive, const Account& account, Durability durability) {
    return Program{{"/usr/bin/env", "wine", (programs / "apply_floor.exe").string(), WindowsPath(archive),
                    WindowsPath(account.EmoticonFolder()), std::to_string(FloorThreads(durability)), "sync"},
                   wine};
  };
  return target;
}

}  // namespace bench
