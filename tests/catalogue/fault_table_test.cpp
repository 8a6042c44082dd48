// Whatever file operation fails, and wherever a running Apply is killed, the account stays whole:
// its catalogue is a complete file that names only pictures that exist, the user's own items and
// their pictures are all there, the failure is reported, and the next run clears what was left.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/apply.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/emoticon_set.h"
#include "catalogue/existing_emoticons.h"
#include "catalogue/folder_operation.h"
#include "catalogue/operation_messages.h"
#include "platform/file_size_limit.h"
#include "platform/sanitizer.h"
#include "platform/text.h"
#include "platform/folder_lock.h"
#include "support/faulty_file_calls.h"
#include "support/folder_events.h"
#include "support/power_cut_file_calls.h"
#include "support/files.h"
#include "support/read_to_end.h"
#include "support/font_state_fixture.h"
#include "support/temp_dir.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

struct OwnItem {
  std::u16string name;
  std::u16string file;
  std::string picture;  // its file in the folder, empty when another item's picture serves
};

// The user's own items: several kinds of name and picture, two one-character items (one of them
// sharing its picture with a kept item) for the one-character check.
const std::vector<OwnItem>& OwnItems() {
  static const std::vector<OwnItem> items = {
      {u"hi", u"mine", "mine.bmp"}, {u"/yo", u"yours", "yours.gif"}, {u"&amp;", u"amp", "amp.jpg"},
      {u"a", u"f1", "f1.bmp"},      {u"b", u"shared", "shared.bmp"}, {u"smile", u"shared", ""},
  };
  return items;
}
constexpr std::u16string_view kOldGenerated = u"_QV!DEADBEEF";

std::string PictureBytes(const std::string& picture) { return "picture " + picture; }

// The items of a catalogue that is complete: mark, header, item lines, footer and nothing else.
std::optional<std::vector<CatalogueItem>> ReadWholeCatalogue(const fs::path& folder) {
  const std::u16string text = test::ReadUtf16Le(CataloguePath(folder));
  if (!text.starts_with(kCatalogueHeader) || !text.ends_with(kCatalogueFooter)) return std::nullopt;
  std::vector<CatalogueItem> items;
  std::u16string rebuilt(kCatalogueHeader);
  const std::u16string_view body =
      std::u16string_view(text).substr(kCatalogueHeader.size(), text.size() - kCatalogueHeader.size() - kCatalogueFooter.size());
  for (std::size_t at = 0; at < body.size();) {
    const std::size_t end = body.find(u"\r\n", at);
    if (end == std::u16string_view::npos) return std::nullopt;
    const auto item = ParseItemLine(body.substr(at, end - at));
    if (!item) return std::nullopt;
    items.push_back(*item);
    rebuilt += FormatItemLine(item->name, item->reference, item->file);
    at = end + 2;
  }
  rebuilt += kCatalogueFooter;
  if (rebuilt != text) return std::nullopt;
  return items;
}

// A whole picture: a file of that name that holds something (a power cut leaves the names of
// files whose bytes never reached the disk, empty).
bool HasPicture(const fs::path& folder, std::u16string_view file) {
  for (const char* extension : {".bmp", ".gif", ".jpg"}) {
    std::error_code ec;
    const fs::path picture = folder / Utf16ToPath(std::u16string(file) + Utf8ToUtf16(extension));
    if (fs::is_regular_file(picture, ec) && fs::file_size(picture, ec) > 0) return true;
  }
  return false;
}

std::set<std::string> FolderNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

enum class Kind { Apply, Remove, Check };

// A whole copy of `picture` is in the backup folder, under its own name or, when a run stopped
// midway left a copy of that name, under the next free one ("f1 (2).bmp").
bool IsBackedUp(const fs::path& backup, const std::string& picture) {
  std::error_code ec;
  const fs::path name(picture);
  const std::string stem = name.stem().string();
  for (fs::directory_iterator it(backup, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path found = it->path().filename();
    const bool sameName = found == name ||
                          (found.extension() == name.extension() && found.stem().string().starts_with(stem + " ("));
    if (sameName && test::ReadBytes(it->path()) == PictureBytes(picture)) return true;
  }
  return false;
}

// Every item named has its picture; every own item is still named (with the prefix after a
// rewrite), but the one-character items that the check takes out; every own picture is in the
// folder or, after the check, in the backup folder, whole. With `generatedMayBeGone`, generated
// items may name pictures that were deleted.
void ExpectAccountWhole(const fs::path& folder, Kind kind, bool generatedMayBeGone = false) {
  const auto items = ReadWholeCatalogue(folder);
  ASSERT_TRUE(items) << "the catalogue is not a complete catalogue";
  std::set<std::u16string> names;
  for (const auto& item : *items) {
    EXPECT_TRUE(HasPicture(folder, item.file) || (generatedMayBeGone && IsGeneratedItem(item)))
        << Utf16ToUtf8(item.name) << " names " << Utf16ToUtf8(item.file) << ", which is missing";
    names.insert(item.name.starts_with(kForeignNamePrefix) ? item.name.substr(1) : item.name);
  }
  for (const auto& own : OwnItems()) {
    const std::u16string bare = own.name.starts_with(kForeignNamePrefix) ? own.name.substr(1) : own.name;
    const bool takenOut = kind == Kind::Check && own.name.size() == 1;
    EXPECT_TRUE(takenOut || names.contains(bare)) << Utf16ToUtf8(own.name) << " is missing from the catalogue";
    if (own.picture.empty()) continue;
    const bool inFolder = test::ReadBytes(folder / own.picture) == PictureBytes(own.picture);
    const bool backedUp = IsBackedUp(PictureBackupFolder(folder), own.picture);
    EXPECT_TRUE(inFolder || (takenOut && backedUp)) << own.picture << " is lost";
  }
}

// What a run leaves once it has cleared up after an earlier one: no temporary catalogue, and no
// generated picture that the catalogue does not name.
void ExpectNothingLeftOver(const fs::path& folder) {
  const auto items = ReadWholeCatalogue(folder);
  ASSERT_TRUE(items);
  std::set<std::string> named;
  for (const auto& item : *items) named.insert(Utf16ToUtf8(item.file) + ".bmp");
  for (const auto& name : FolderNames(folder)) {
    EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name << " is left over";
    EXPECT_TRUE(!name.starts_with("_QV!") || named.contains(name)) << name << " is left over";
  }
}

bool ReportsFailure(const test::ScriptedMessageBox& messages, std::errc error) {
  const std::u16string cause = FileErrorCause(std::make_error_code(error));
  for (const auto& shown : messages.shown) {
    const unsigned icon = shown.flags & kMessageBoxIconMask;
    if ((icon == MB_ICONERROR || icon == MB_ICONWARNING) && shown.text.find(cause) != std::u16string::npos) return true;
  }
  return false;
}

bool WarnsOfBackup(const test::ScriptedMessageBox& messages) {
  for (const auto& shown : messages.shown) {
    if ((shown.flags & kMessageBoxIconMask) == MB_ICONWARNING &&
        shown.text.starts_with(u"이모티콘 목록의 백업을 만들지 못했습니다.\n")) {
      return true;
    }
  }
  return false;
}

// Every entry of a folder as it is: its type, and a file's bytes or a link's target.
std::map<std::string, std::pair<fs::file_type, std::string>> Snapshot(const fs::path& folder) {
  std::map<std::string, std::pair<fs::file_type, std::string>> entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const fs::file_type type = entry.symlink_status().type();
    std::string content;
    if (type == fs::file_type::regular) content = test::ReadBytes(entry.path());
    if (type == fs::file_type::symlink) content = fs::read_symlink(entry.path()).string();
    entries[entry.path().filename().string()] = {type, content};
  }
  return entries;
}

// Whether a message with this icon says `cause` and names `file`.
bool Tells(const std::vector<test::ScriptedMessageBox::Shown>& shown, unsigned icon, std::u16string_view cause,
           std::string_view file = {}) {
  for (const auto& message : shown) {
    if ((message.flags & kMessageBoxIconMask) == icon && message.text.find(cause) != std::u16string::npos &&
        Utf16ToUtf8(message.text).find(file) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// A user other than the administrator, whom permissions stop: tests run by the administrator
// hand the folder to this one and become it in a child process.
constexpr uid_t kOrdinaryUser = 65534;

void GiveToOrdinaryUser(const fs::path& folder) {
  if (geteuid() != 0) return;
  if (lchown(folder.c_str(), kOrdinaryUser, kOrdinaryUser) != 0) _exit(4);
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (lchown(entry.path().c_str(), kOrdinaryUser, kOrdinaryUser) != 0) _exit(4);
  }
}

void BecomeOrdinaryUser() {
  if (geteuid() != 0) return;
  if (setgroups(0, nullptr) != 0 || setgid(kOrdinaryUser) != 0 || setuid(kOrdinaryUser) != 0) _exit(4);
}

// Leaves this process room to open only `spare` more files: every free descriptor below the
// limit is taken but `spare`.
void LeaveRoomForFiles(int spare) {
  // A limit close above the descriptors in use, so that taking the rest is quick.
  int highest = 2;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd"))
    highest = std::max(highest, std::stoi(entry.path().filename().string()));
  const rlimit files{static_cast<rlim_t>(highest + 1 + spare), static_cast<rlim_t>(highest + 1 + spare)};
  if (setrlimit(RLIMIT_NOFILE, &files) != 0) _exit(4);
  std::vector<int> taken;
  for (int fd; (fd = open("/", O_RDONLY | O_DIRECTORY)) >= 0;) taken.push_back(fd);
  if (errno != EMFILE) _exit(4);
  for (int i = 0; i < spare && !taken.empty(); ++i) {
    close(taken.back());
    taken.pop_back();
  }
}

class NoProgress final : public ApplyProgress {
 public:
  void SetStateText(std::u16string_view) override {}
  void SetPosition(int) override {}
  void Step() override {}
};

class AccountFaultTest : public test::FontStateFixture {
 protected:
  void SetUp() override {
    test::FontStateFixture::SetUp();
    folder = dir.path() / "Emoticons";
  }

  // A fresh account; for Apply and Remove with the items and picture of an earlier Apply (the
  // one-character check is only offered before there are any).
  void MakeAccount(Kind kind) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::u16string items;
    for (const auto& own : OwnItems()) {
      items += FormatItemLine(own.name, u"false", own.file);
      if (!own.picture.empty()) test::WriteBytes(folder / own.picture, PictureBytes(own.picture));
    }
    if (kind != Kind::Check) {
      items += FormatItemLine(u"가", u"false", kOldGenerated);
      test::WriteBytes(folder / Utf16ToPath(std::u16string(kOldGenerated) + u".bmp"), "old picture");
    }
    test::WriteBytes(CataloguePath(folder),
                     test::Utf16Le(std::u16string(kCatalogueHeader) + items + std::u16string(kCatalogueFooter)));
  }

  // Runs the operation with `calls`; true when it did its whole job.
  bool Run(Kind kind, const FileCalls& calls, test::ScriptedMessageBox& shown) {
    const CatalogueContext context{folder, shown, calls};
    if (kind == Kind::Check) {
      shown.Answer(IDYES);
      return CheckExistingEmoticons(context);
    }
    EmoticonSet set(colours, slash, random, context);
    if (kind == Kind::Remove) return set.RemoveGenerated();
    set.BuildSubset(u"가나다");
    NoProgress progress;
    const ApplyResult result = set.Apply(ApplyInputs{{*state, colours, slash}, progress, [this] { return ++time; }});
    return result.catalogueWritten && !result.pictureError && !result.oldPictureError;
  }

  // The numbered file calls of a run without faults.
  std::vector<std::string> CleanRun(Kind kind) {
    MakeAccount(kind);
    test::FaultyFileCalls calls;
    test::ScriptedMessageBox shown;
    EXPECT_TRUE(Run(kind, calls.calls(), shown));
    return calls.log();
  }

  // The next run, without faults, does its whole job and clears what the one before left.
  void ExpectNextRunClearsUp(Kind kind) {
    test::ScriptedMessageBox shown;
    EXPECT_TRUE(Run(kind, FileCalls::System(), shown)) << "the next run";
    ExpectAccountWhole(folder, kind);
    ExpectNothingLeftOver(folder);
  }

  // What a run in a child process showed, and how the child ended.
  struct ChildRun {
    bool ended = false;  // by itself, not by a signal
    bool done = false;
    std::vector<test::ScriptedMessageBox::Shown> shown;
  };

  // Runs the operation in a child process, after `prepare` there (limits, another user); what it
  // showed comes back through a pipe.
  ChildRun RunInChild(Kind kind, const std::function<void()>& prepare) {
    int ends[2];
    if (pipe(ends) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
      close(ends[0]);
      prepare();
      test::ScriptedMessageBox shown;
      const bool done = Run(kind, FileCalls::System(), shown);
      std::string report(1, done ? '1' : '0');
      for (const auto& message : shown.shown) {
        const std::string text = Utf16ToUtf8(message.text);
        report += std::to_string(message.flags) + ' ' + std::to_string(text.size()) + ' ' + text;
      }
      for (std::size_t at = 0; at < report.size();) {
        const ssize_t put = write(ends[1], report.data() + at, report.size() - at);
        if (put <= 0) _exit(3);
        at += static_cast<std::size_t>(put);
      }
      _exit(0);
    }
    close(ends[1]);
    ChildRun run;
    std::string report;
    const bool read = child > 0 && test::ReadToEnd(ends[0], report);
    close(ends[0]);
    if (child < 0) return run;
    if (!read) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    run.ended = read && WIFEXITED(status) && WEXITSTATUS(status) == 0 && !report.empty();
    if (!run.ended) return run;
    run.done = report[0] == '1';
    for (std::size_t at = 1; at < report.size();) {
      std::size_t used = 0;
      const unsigned flags = static_cast<unsigned>(std::stoul(report.substr(at), &used));
      at += used + 1;
      const std::size_t size = std::stoul(report.substr(at), &used);
      at += used + 1;
      run.shown.push_back({Utf8ToUtf16(report.substr(at, size)), flags});
      at += size;
    }
    return run;
  }

  // The file calls that a run makes, given the numbered ones: those themselves, or a variant.
  using CallsOf = std::function<FileCalls(const test::FaultyFileCalls& numbered)>;
  // Runs the operation in a child process that is killed just before its call number `at`.
  ::testing::AssertionResult KilledBeforeCall(Kind kind, std::size_t at, const CallsOf& callsOf);

  test::TempDir dir;
  fs::path folder;
  GlyphColours colours;
  SlashOption slash;
  RandomGenerator random;
  std::int32_t time = 1765800000;
};

constexpr std::pair<Kind, const char*> kOperations[] = {{Kind::Apply, "apply"}, {Kind::Remove, "remove"}, {Kind::Check, "check"}};

TEST_F(AccountFaultTest, EveryFileOperationThatFailsLeavesTheAccountWholeAndIsReported) {
  // A failure of one call (an input/output error), and a disk that is full from that call on.
  struct Fault {
    bool persistent;
    std::errc error;
  };
  constexpr Fault kFaults[] = {{false, std::errc::io_error}, {true, std::errc::no_space_on_device}};
  for (const auto& [kind, operation] : kOperations) {
    const std::vector<std::string> steps = CleanRun(kind);
    ASSERT_FALSE(steps.empty()) << operation;
    for (std::size_t at = 0; at < steps.size(); ++at) {
      for (const auto& [persistent, error] : kFaults) {
        SCOPED_TRACE(std::string(operation) + ": call " + std::to_string(at) +
                     (persistent ? " fails from then on" : " fails once"));
        MakeAccount(kind);
        test::FaultyFileCalls calls(test::InjectedFault{at, persistent, error});
        test::ScriptedMessageBox shown;
        const bool done = Run(kind, calls.calls(), shown);
        ASSERT_TRUE(calls.injected());
        // Threads make the calls in an order of their own: the one that failed is this run's.
        const std::string& failed = calls.log().at(at);
        SCOPED_TRACE(failed);
        // A backup of the catalogue that cannot be made is told, and the rewrite goes on.
        if (failed.find(".bak") == std::string::npos) {
          EXPECT_FALSE(done);
        } else if (done) {
          EXPECT_TRUE(WarnsOfBackup(shown));
        }
        EXPECT_TRUE(ReportsFailure(shown, error));
        // On a full disk Remove deletes the generated pictures first, to make room for the
        // catalogue; when even then it cannot be written, its generated items name pictures
        // that are gone until the next Remove.
        ExpectAccountWhole(folder, kind, kind == Kind::Remove && IsDiskFull(std::make_error_code(error)));
        ExpectNextRunClearsUp(kind);
      }
    }
  }
}

// Waits for the byte that the child writes when it reaches its call; false at the deadline or
// when the child ended first.
bool WaitForStop(int fd) {
  constexpr int kDeadlineMs = 120'000;  // generous: a busy machine, a sanitized build
  pollfd ready{fd, POLLIN, 0};
  if (poll(&ready, 1, kDeadlineMs) != 1) return false;
  char byte = 0;
  return read(fd, &byte, 1) == 1;
}

// Runs the operation in a child process that is killed just before its call number `at`.
::testing::AssertionResult AccountFaultTest::KilledBeforeCall(Kind kind, std::size_t at, const CallsOf& callsOf) {
  int ends[2];
  if (pipe(ends) != 0) return ::testing::AssertionFailure() << "no pipe";
  const pid_t child = fork();
  if (child < 0) return ::testing::AssertionFailure() << "no child";
  if (child == 0) {
    // The child says when it has come to the call, then waits to be killed there.
    close(ends[0]);
    test::FaultyFileCalls numbered(std::nullopt, [&](std::size_t number) {
      if (number != at) return;
      const char byte = 'k';
      if (write(ends[1], &byte, 1) != 1) _exit(3);
      for (;;) pause();
    });
    test::ScriptedMessageBox shown;
    Run(kind, callsOf(numbered), shown);
    _exit(2);  // never came to the call
  }
  close(ends[1]);
  const bool stopped = WaitForStop(ends[0]);
  close(ends[0]);
  kill(child, SIGKILL);
  int status = 0;
  if (waitpid(child, &status, 0) != child) return ::testing::AssertionFailure() << "the child was lost";
  if (!stopped) return ::testing::AssertionFailure() << "the child did not come to the call";
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) return ::testing::AssertionFailure() << "the child ended by itself";
  return ::testing::AssertionSuccess();
}

TEST_F(AccountFaultTest, AnOperationKilledBeforeAnyFileOperationLeavesTheAccountWhole) {
  for (const auto& [kind, operation] : kOperations) {
    const std::vector<std::string> steps = CleanRun(kind);
    ASSERT_FALSE(steps.empty()) << operation;
    for (std::size_t at = 0; at < steps.size(); ++at) {
      SCOPED_TRACE(std::string(operation) + ": killed before " + steps[at]);
      MakeAccount(kind);
      ASSERT_TRUE(KilledBeforeCall(kind, at, [](const test::FaultyFileCalls& numbered) { return numbered.calls(); }));
      ExpectAccountWhole(folder, kind);
      ExpectNextRunClearsUp(kind);
    }
  }
}

// The file calls of `numbered` with the catalogue held open by another program (the messenger)
// that lets it be written but not replaced: it is rewritten where it is.
FileCalls WithTheCatalogueHeld(const test::FaultyFileCalls& numbered) {
  FileCalls held = numbered.calls();
  held.rename = [&numbered](const fs::path& from, const fs::path& to) {
    if (to.filename() == kCatalogueFileName) return make_error_code(FileProblem::kInUse);
    return numbered.calls().rename(from, to);
  };
  return held;
}

// A held catalogue rewritten where it is, the run killed before each call: the catalogue is the
// old one or the new one, whole, and the next run completes what was left.
TEST_F(AccountFaultTest, AHeldCatalogueRewrittenWhereItIsSurvivesAKillAtEveryCall) {
  for (const Kind kind : {Kind::Apply, Kind::Remove}) {
    MakeAccount(kind);
    std::vector<std::string> steps;
    {
      test::FaultyFileCalls numbered;
      test::ScriptedMessageBox shown;
      ASSERT_TRUE(Run(kind, WithTheCatalogueHeld(numbered), shown));
      steps = numbered.log();
    }
    ASSERT_NE(std::find(steps.begin(), steps.end(), "move emoticons_u.sm.tmp-"), steps.end()) << "not rewritten where it is";
    for (std::size_t at = 0; at < steps.size(); ++at) {
      SCOPED_TRACE(std::string(kind == Kind::Apply ? "apply" : "remove") + ": killed before " + steps[at]);
      MakeAccount(kind);
      ASSERT_TRUE(KilledBeforeCall(kind, at, WithTheCatalogueHeld));
      ExpectAccountWhole(folder, kind);
      ExpectNextRunClearsUp(kind);
      EXPECT_FALSE(fs::exists(RewriteJournalPath(CataloguePath(folder)))) << "the journal was left";
    }
  }
}

// The disk as a power cut leaves it, at every call of a run: whatever the disk kept, the account
// is whole, the catalogue names only whole pictures, and the next run clears up.
TEST_F(AccountFaultTest, APowerCutAtAnyPointLeavesTheOldStateOrTheNew) {
  const fs::path image = dir.path() / "disk";
  for (const auto& [kind, operation] : kOperations) {
    const std::vector<std::string> steps = CleanRun(kind);
    ASSERT_FALSE(steps.empty()) << operation;
    for (std::size_t at = 0; at < steps.size(); ++at) {
      SCOPED_TRACE(std::string(operation) + ": the power cut before " + steps[at]);
      MakeAccount(kind);
      {
        test::PowerCutFileCalls calls(folder, image, at);
        test::ScriptedMessageBox shown;
        EXPECT_TRUE(Run(kind, calls.calls(), shown));
        ASSERT_TRUE(calls.cut());
      }
      fs::remove_all(folder);
      fs::rename(image, folder);
      ExpectAccountWhole(folder, kind);
      ExpectNextRunClearsUp(kind);
    }
  }
}

// The descriptors of this process open on the file `path` names now.
int OpenOn(const fs::path& path) {
  struct stat named {};
  if (stat(path.c_str(), &named) != 0) return 0;
  int count = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    struct stat open {};
    if (stat(entry.path().c_str(), &open) == 0 && open.st_dev == named.st_dev && open.st_ino == named.st_ino) ++count;
  }
  return count;
}

// A lock file replaced while a run waits for it is not the folder's lock any more: the run waits
// for the lock that its name now names, so that two runs never work at once.
TEST_F(AccountFaultTest, ALockFileReplacedWhileARunWaitsStillKeepsRunsApart) {
  MakeAccount(Kind::Remove);
  const fs::path lock = folder / kFolderLockFileName;
  std::optional<FolderLock> first(std::in_place, folder, kFolderLockFileName, std::chrono::milliseconds(0));
  ASSERT_TRUE(first->held());
  const test::FolderEvents opened(folder, IN_OPEN);
  int finished[2];  // written once the second run has ended
  ASSERT_EQ(pipe(finished), 0);
  bool done = false;
  std::thread second([&] {
    test::ScriptedMessageBox shown;
    EmoticonSet set(colours, slash, random, CatalogueContext{folder, shown, FileCalls::System(), std::chrono::minutes(2)});
    done = set.RemoveGenerated();
    const char byte = 'e';
    EXPECT_EQ(write(finished[1], &byte, 1), 1);
  });
  // The second run has the lock file open and waits for its lock.
  ASSERT_TRUE(opened.WaitUntil([&] { return OpenOn(lock) >= 2; }, finished[0]));
  // Another program removes it and a third run makes it anew and holds it; the first ends.
  fs::remove(lock);
  std::optional<FolderLock> third(std::in_place, folder, kFolderLockFileName, std::chrono::milliseconds(0));
  ASSERT_TRUE(third->held());
  first.reset();
  // The second run now waits for the new one, which it has open, instead of working.
  const bool waits = opened.WaitUntil([&] { return OpenOn(lock) >= 2; }, finished[0]);
  EXPECT_TRUE(waits) << "the second run worked while the third held the folder";
  third.reset();
  second.join();
  close(finished[0]);
  close(finished[1]);
  EXPECT_TRUE(done);
  ExpectAccountWhole(folder, Kind::Remove);
}

// A lock file removed and made anew while a run holds it lets another run in: the run that held
// it changes nothing then, and says why.
TEST_F(AccountFaultTest, ALockFileReplacedWhileARunHoldsItStopsThatRun) {
  for (const Kind kind : {Kind::Apply, Kind::Check}) {
    SCOPED_TRACE(kind == Kind::Apply ? "apply" : "check");
    MakeAccount(kind);
    const std::string catalogue = test::ReadBytes(CataloguePath(folder));
    test::FaultyFileCalls calls(std::nullopt, [&](std::size_t number) {
      if (number != 0) return;
      fs::remove(folder / kFolderLockFileName);
      test::WriteBytes(folder / kFolderLockFileName, "");
    });
    test::ScriptedMessageBox shown;
    EXPECT_FALSE(Run(kind, calls.calls(), shown));
    EXPECT_TRUE(Tells(shown.shown, MB_ICONERROR, u"잠금 파일(emoticons_u.sm.lock)을 지우거나 바꾸어"));
    EXPECT_EQ(test::ReadBytes(CataloguePath(folder)), catalogue);
    ExpectAccountWhole(folder, kind);
    ExpectNextRunClearsUp(kind);
  }
}

// The backup folder swapped for a link while the check works sends no picture out of the account.
TEST_F(AccountFaultTest, ABackupFolderSwappedForALinkSendsNothingElsewhere) {
  const fs::path outside = dir.path() / "outside";
  fs::create_directories(outside);
  const std::vector<std::string> steps = CleanRun(Kind::Check);
  const auto firstCopy = std::find(steps.begin(), steps.end(), "open f1.bmp");
  ASSERT_NE(firstCopy, steps.end());
  MakeAccount(Kind::Check);
  const fs::path backup = folder / "Backup";
  test::FaultyFileCalls calls(std::nullopt, [&](std::size_t number) {
    if (number != static_cast<std::size_t>(firstCopy - steps.begin())) return;
    fs::rename(backup, folder / "Backup.moved");
    fs::create_directory_symlink(outside, backup);
  });
  test::ScriptedMessageBox shown;
  Run(Kind::Check, calls.calls(), shown);
  EXPECT_TRUE(fs::is_empty(outside)) << "a picture went through the link";
  // f1.bmp is in the folder or, whole, in the backup folder that was opened.
  EXPECT_TRUE(test::ReadBytes(folder / "f1.bmp") == PictureBytes("f1.bmp") ||
              test::ReadBytes(folder / "Backup.moved" / "f1.bmp") == PictureBytes("f1.bmp"));
}

// The administrator working in a user's folder (sudo) leaves every file there the user's, so that
// the user's next run, and the messenger running as the user, can replace them.
TEST_F(AccountFaultTest, TheAdministratorLeavesEveryFileInAUsersFolderTheUsers) {
  if (geteuid() != 0) GTEST_SKIP() << "only the administrator may give files to another user";
  for (const auto& [kind, operation] : kOperations) {
    SCOPED_TRACE(operation);
    MakeAccount(kind);
    GiveToOrdinaryUser(folder);
    test::ScriptedMessageBox shown;
    ASSERT_TRUE(Run(kind, FileCalls::System(), shown));
    if (kind == Kind::Check) {
      ASSERT_TRUE(fs::is_directory(folder / "Backup"));
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      struct stat info {};
      ASSERT_EQ(lstat(entry.path().c_str(), &info), 0);
      EXPECT_EQ(info.st_uid, kOrdinaryUser) << entry.path();
      EXPECT_EQ(info.st_gid, kOrdinaryUser) << entry.path();
    }
    // The user's own next run replaces them all.
    const ChildRun next = RunInChild(kind == Kind::Check ? Kind::Remove : kind, [] { BecomeOrdinaryUser(); });
    ASSERT_TRUE(next.ended);
    EXPECT_TRUE(next.done);
  }
  // A catalogue that an older run left the administrator's is told for what it is.
  ASSERT_EQ(lchown(CataloguePath(folder).c_str(), 0, 0), 0);
  const ChildRun refused = RunInChild(Kind::Remove, [] { BecomeOrdinaryUser(); });
  ASSERT_TRUE(refused.ended);
  EXPECT_FALSE(refused.done);
  EXPECT_TRUE(Tells(refused.shown, MB_ICONERROR, u"다른 사용자(관리자 권한으로 실행한 프로그램)의 파일이라", "emoticons_u.sm"));
}

TEST_F(AccountFaultTest, WhatStandsAtTheNamesItUsesIsToldAndNeverUsed) {
  const fs::path outside = dir.path() / "secret.sm";
  const std::string secret = "only its owner may read this";
  const std::string lock = kFolderLockFileName;
  struct Planting {
    const char* what;
    std::function<void(const fs::path& folder)> plant;
    std::u16string_view cause;  // a part of what the user is told
    std::string named;          // the file the message names
    bool refused;               // nothing is changed; else the operation does its job and warns
    bool ordinaryUser;          // run by a user whom permissions stop
  };
  const Planting plantings[] = {
      {"the catalogue is a link to a file that is not the user's",
       [&](const fs::path& f) {
         test::WriteBytes(outside, secret);
         fs::permissions(outside, fs::perms::owner_read | fs::perms::owner_write);
         fs::remove(f / "emoticons_u.sm");
         fs::create_symlink(outside, f / "emoticons_u.sm");
       },
       u"링크입니다", "emoticons_u.sm", true, false},
      {"the catalogue is a folder",
       [](const fs::path& f) {
         fs::remove(f / "emoticons_u.sm");
         fs::create_directory(f / "emoticons_u.sm");
       },
       u"자리에 폴더가 있습니다", "emoticons_u.sm", true, false},
      {"the catalogue is a pipe",
       [](const fs::path& f) {
         fs::remove(f / "emoticons_u.sm");
         mkfifo((f / "emoticons_u.sm").c_str(), 0644);
       },
       u"특수 파일이 있습니다", "emoticons_u.sm", true, false},
      {"the catalogue is read-only", [](const fs::path& f) { fs::permissions(f / "emoticons_u.sm", fs::perms(0444)); },
       u"읽기 전용 파일입니다", "emoticons_u.sm", true, false},
      {"the catalogue may not be read", [](const fs::path& f) { fs::permissions(f / "emoticons_u.sm", fs::perms(0200)); },
       u"읽을 권한이 없습니다", "emoticons_u.sm", true, true},
      {"the lock file is a folder", [&](const fs::path& f) { fs::create_directory(f / lock); }, u"자리에 폴더가 있습니다", lock,
       true, false},
      {"the lock file is a pipe", [&](const fs::path& f) { mkfifo((f / lock).c_str(), 0644); }, u"특수 파일이 있습니다", lock,
       true, false},
      {"the lock file may not be read",
       [&](const fs::path& f) {
         test::WriteBytes(f / lock, "");
         fs::permissions(f / lock, fs::perms::none);
       },
       u"읽을 권한이 없습니다", lock, true, true},
      {"a file of the newest backup's name is the user's own",
       [](const fs::path& f) { test::WriteBytes(f / "emoticons_u.sm.bak", "my notes"); }, u"이 프로그램이 만든 백업이 아니어서",
       "emoticons_u.sm.bak", false, false},
  };
  for (const auto& [kind, operation] : kOperations) {
    for (const Planting& planting : plantings) {
      SCOPED_TRACE(std::string(operation) + ": " + planting.what);
      MakeAccount(kind);
      planting.plant(folder);
      const auto before = Snapshot(folder);
      const ChildRun run = RunInChild(kind, [&] {
        if (!planting.ordinaryUser) return;
        GiveToOrdinaryUser(folder);
        BecomeOrdinaryUser();
      });
      ASSERT_TRUE(run.ended);
      EXPECT_EQ(run.done, !planting.refused);
      EXPECT_TRUE(Tells(run.shown, planting.refused ? MB_ICONERROR : MB_ICONWARNING, planting.cause, planting.named));
      if (planting.refused) {
        auto after = Snapshot(folder);
        if (!before.contains(lock)) after.erase(lock);  // the operation's own, made to be locked
        EXPECT_EQ(after, before) << "something changed";
      } else {
        ExpectAccountWhole(folder, kind);
        EXPECT_EQ(test::ReadBytes(folder / "emoticons_u.sm.bak"), "my notes");
      }
    }
  }
}

TEST_F(AccountFaultTest, NamesInTheFolderAreFoundWithoutRegardToCase) {
  struct Spelling {
    const char* catalogue;
    const char* lock;          // a lock file there already, or none
    const char* backupFolder;  // the one-character check's backup folder there already, or none
  };
  const Spelling spellings[] = {{"Emoticons_U.sm", nullptr, nullptr}, {"EMOTICONS_U.SM", "Emoticons_U.Sm.Lock", "backup"}};
  for (const auto& [kind, operation] : kOperations) {
    for (const Spelling& spelling : spellings) {
      SCOPED_TRACE(std::string(operation) + ": " + spelling.catalogue);
      MakeAccount(kind);
      fs::rename(folder / "emoticons_u.sm", folder / spelling.catalogue);
      if (spelling.lock != nullptr) test::WriteBytes(folder / spelling.lock, "");
      if (spelling.backupFolder != nullptr) fs::create_directory(folder / spelling.backupFolder);
      test::ScriptedMessageBox shown;
      EXPECT_TRUE(Run(kind, FileCalls::System(), shown));
      EXPECT_TRUE(fs::is_regular_file(folder / spelling.catalogue));
      ExpectAccountWhole(folder, kind);
      // No name is there twice in different cases, as Windows could not hold it.
      std::map<std::u16string, std::string> folded;
      for (const auto& name : FolderNames(folder)) {
        const auto [at, added] = folded.try_emplace(FoldCase(Utf8ToUtf16(name)), name);
        EXPECT_TRUE(added) << name << " beside " << at->second;
      }
    }
  }
}

#ifdef RF_ADDRESS_SANITIZER
// The sanitizers open a pipe of their own to see whether memory can be read, also while the
// operation holds its lock.
constexpr int kSanitizerFiles = 3;
#else
constexpr int kSanitizerFiles = 0;
#endif

TEST_F(AccountFaultTest, TooFewFileHandlesAreToldBeforeAnythingChanges) {
  for (const auto& [kind, operation] : kOperations) {
    int refused = 0;
    int done = 0;
    for (int spare = kSanitizerFiles; spare <= 30; spare += 3) {
      SCOPED_TRACE(std::string(operation) + ": " + std::to_string(spare) + " more files may be opened");
      MakeAccount(kind);
      const auto before = Snapshot(folder);
      const ChildRun run = RunInChild(kind, [spare] { LeaveRoomForFiles(spare); });
      ASSERT_TRUE(run.ended);
      if (run.done) {
        ++done;
        ExpectAccountWhole(folder, kind);
        ExpectNothingLeftOver(folder);
        continue;
      }
      ++refused;
      EXPECT_TRUE(Tells(run.shown, MB_ICONERROR, u"열린 파일이 너무 많습니다"));
      auto after = Snapshot(folder);
      after.erase(kFolderLockFileName);
      EXPECT_EQ(after, before) << "something changed";
    }
    // The limits tried reach from too few to enough.
    EXPECT_GT(refused, 0) << operation;
    EXPECT_GT(done, 0) << operation;
  }
}

TEST_F(AccountFaultTest, AFileSizeLimitIsToldAndLeavesNoTemporaryFile) {
  // Nothing may grow; less than a catalogue's header; less than a picture; enough. Whether the
  // operation can do its job, where that is the same for all.
  const std::pair<rlim_t, std::optional<bool>> kLimits[] = {{0, false}, {100, false}, {1000, std::nullopt}, {1 << 20, true}};
  for (const auto& [kind, operation] : kOperations) {
    for (const auto& [limit, done] : kLimits) {
      SCOPED_TRACE(std::string(operation) + ": files up to " + std::to_string(limit) + " bytes");
      MakeAccount(kind);
      const ChildRun run = RunInChild(kind, [limit] {
        LetWritesFailPastTheFileSizeLimit();
        const rlimit size{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(4);
      });
      ASSERT_TRUE(run.ended) << "ended by a signal";
      ExpectAccountWhole(folder, kind);
      ExpectNothingLeftOver(folder);
      if (!run.done) {
        EXPECT_TRUE(Tells(run.shown, MB_ICONERROR, u"파일 크기 제한") || Tells(run.shown, MB_ICONWARNING, u"파일 크기 제한"));
      }
      if (done) {
        EXPECT_EQ(run.done, *done);
      }
    }
  }
}

// The command-line program itself, under a limit that no file it writes can keep.
TEST_F(AccountFaultTest, TheProgramTellsAFileSizeLimitInsteadOfBeingKilled) {
  MakeAccount(Kind::Apply);
  const std::string catalogue = test::ReadBytes(CataloguePath(folder));
  const fs::path subset = dir.path() / "subset.txt";
  test::WriteBytes(subset, test::Utf16Le(u"가나"));
  const std::string program = (fs::path(RUNEFACE_BIN_DIR) / "runeface-cli").string();
  const std::string folderArgument = folder.string();
  const std::string subsetArgument = subset.string();
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(output[1], 1);
    dup2(output[1], 2);
    close(output[0]);
    close(output[1]);
    const rlimit size{100, 100};
    signal(SIGXFSZ, SIG_DFL);  // as a shell starts a program
    if (setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(126);
    execl(program.c_str(), program.c_str(), "apply", "--folder", folderArgument.c_str(), "--subset", subsetArgument.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(output[1]);
  std::string text;
  const bool read = test::ReadToEnd(output[0], text);
  close(output[0]);
  if (!read) kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(read);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n" << text;
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(text.find("파일 크기 제한"), std::string::npos) << text;
  EXPECT_EQ(test::ReadBytes(CataloguePath(folder)), catalogue);
  ExpectNothingLeftOver(folder);
}

}  // namespace
}  // namespace rf
