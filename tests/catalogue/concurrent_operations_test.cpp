// Several runeface-cli processes working on one emoticon folder at the same time, as when the
// desktop program and a script run together.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "platform/text.h"
#include "subset/default_subset.h"
#include "support/files.h"
#include "support/temp_dir.h"

// Starts several command-line processes at once on one emoticon folder, then checks that the
// catalogue and the picture files still agree. Each process is spawned by a small wrapper that
// sends its output to files and collects its exit status once. The test runs two rounds of applies
// and a remove, and accepts either success or the busy-folder refusal. Only after every process
// has ended does it read the folder.
extern char** environ;

namespace rf {
namespace {

namespace fs = std::filesystem;

// One runeface-cli process, its standard output and error going to files.
class CliProcess {
 public:
  CliProcess(const std::vector<std::string>& arguments, const fs::path& outputs) : err_(outputs.string() + ".err") {
    const std::string program = (fs::path(RUNEFACE_BIN_DIR) / "runeface-cli").string();
    // The argument pointers borrow from the strings, which only have to live until posix_spawn
    // returns.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = outputs.string() + ".out";
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // posix_spawn returns an error number rather than setting errno, so zero alone means that pid_
    // is valid.
    spawned_ = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  // Waiting here leaves no child running in the folder after its wrapper is gone, even when the
  // test leaves early.
  ~CliProcess() { Wait(); }
  CliProcess(const CliProcess&) = delete;
  CliProcess& operator=(const CliProcess&) = delete;

  // The exit status, once the process has ended; -1 when it did not run or end normally.
  int Wait() {
    if (!spawned_) return -1;
    // A child can be reaped only once, so the status is kept for later calls, including the
    // destructor's.
    if (!status_) {
      int status = 0;
      while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
      // A child killed by a signal gives -1, which the test accepts neither as success nor as a
      // refusal.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return *status_;
  }
  // Complete only after Wait, since the child may still be writing.
  std::string Errors() const { return test::ReadBytes(err_); }

 private:
  fs::path err_;
  pid_t pid_ = 0;
  bool spawned_ = false;
  std::optional<int> status_;
};

TEST(ConcurrentOperations, EveryCatalogueItemKeepsItsPicture) {
  test::TempDir dir;
  const fs::path folder = dir.path() / "Emoticons";
  fs::create_directories(folder);
  test::WriteBytes(CataloguePath(folder),
                   test::Utf16Le(std::u16string(kCatalogueHeader) + FormatItemLine(u"hi", u"false", u"mine") +
                                 std::u16string(kCatalogueFooter)));
  test::WriteBytes(folder / "mine.bmp", "picture");
  // Enough characters for the runs to overlap for a good while.
  const fs::path subset = dir.path() / "subset.txt";
  test::WriteBytes(subset, test::Utf16Le(DefaultSubset.substr(0, 1500)));

  const std::vector<std::vector<std::string>> runs = {
      {"apply", "--folder", folder.string(), "--subset", subset.string()},
      {"apply", "--folder", folder.string(), "--subset", subset.string(), "--size", "20"},
      {"remove", "--folder", folder.string()},
      {"apply", "--folder", folder.string(), "--subset", subset.string(), "--bold"},
  };
  int applied = 0;
  for (int round = 0; round < 2; ++round) {
    std::vector<std::unique_ptr<CliProcess>> processes;
    // All four start before the first wait; waiting inside this loop would run them one after
    // another.
    for (std::size_t i = 0; i < runs.size(); ++i) {
      // Both rounds use the names run0 to run3. The first round's processes have ended by then, so
      // truncating their files loses nothing still needed.
      processes.push_back(std::make_unique<CliProcess>(runs[i], dir.path() / ("run" + std::to_string(i))));
    }
    for (std::size_t i = 0; i < processes.size(); ++i) {
      const int status = processes[i]->Wait();
      // A run either does its whole job or, when the folder stays busy too long, refuses
      // without touching anything.
      if (status == 0) {
        applied += runs[i][0] == "apply";
      } else {
        EXPECT_EQ(status, 1) << runs[i][0];
        EXPECT_NE(processes[i]->Errors().find("다른 프로그램이 이 계정의 이모티콘 폴더를 사용하고 있습니다."), std::string::npos)
            << processes[i]->Errors();
      }
    }
  }
  // Without this, runs that were all refused would pass without testing any overlap.
  EXPECT_GT(applied, 0);

  std::set<std::string> named;
  const std::u16string catalogue = test::ReadUtf16Le(CataloguePath(folder));
  // Searching from at + 1 steps past the current match to the next item.
  for (std::size_t at = catalogue.find(u"\t\t<item"); at != std::u16string::npos; at = catalogue.find(u"\t\t<item", at + 1)) {
    const auto item = ParseItemLine(catalogue.substr(at, catalogue.find(u"\r\n", at) - at));
    ASSERT_TRUE(item);
    const std::string picture = Utf16ToUtf8(item->file) + ".bmp";
    EXPECT_TRUE(fs::exists(folder / picture)) << picture << " is named but missing";
    named.insert(picture);
  }
  EXPECT_TRUE(named.contains("mine.bmp"));
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // Only names starting with "_QV!" must be in the catalogue; an unnamed "_QV!1.bmp" would fail,
    // while other files may stay unnamed.
    EXPECT_TRUE(!name.starts_with("_QV!") || named.contains(name)) << name << " is left over";
    EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace rf
