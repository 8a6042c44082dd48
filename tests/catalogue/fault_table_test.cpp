// Whatever file operation fails, and wherever a running Apply is killed, the account stays whole:
// its catalogue is a complete file that names only pictures that exist, the user's own items and
// their pictures are all there, the failure is reported, and the next run clears what was left.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalogue/apply.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/emoticon_set.h"
#include "catalogue/existing_emoticons.h"
#include "catalogue/operation_messages.h"
#include "platform/text.h"
#include "support/faulty_file_calls.h"
#include "support/files.h"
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
      {u"hi", u"mine", "mine.bmp"},  {u"/yo", u"yours", "yours.gif"}, {u"&amp;", u"amp", "amp.jpg"},
      {u"a", u"f1", "f1.bmp"},       {u"b", u"shared", "shared.bmp"}, {u"smile", u"shared", ""},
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

bool HasPicture(const fs::path& folder, std::u16string_view file) {
  for (const char* extension : {".bmp", ".gif", ".jpg"}) {
    if (fs::exists(folder / Utf16ToPath(std::u16string(file) + Utf8ToUtf16(extension)))) return true;
  }
  return false;
}

std::set<std::string> FolderNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

enum class Kind { Apply, Remove, Check };

// Every item named has its picture; every own item is still named (with the prefix after a
// rewrite), but the one-character items that the check takes out; every own picture is in the
// folder or, after the check, in the backup folder, whole. With `generatedMayBeGone`, generated
// items may name pictures that were deleted.
void ExpectAccountWhole(const fs::path& folder, Kind kind, bool generatedMayBeGone = false) {
  const auto items = ReadWholeCatalogue(folder);
  ASSERT_TRUE(items) << "the catalogue is not a complete catalogue";
  std::set<std::u16string> names;
  for (const auto& item : *items) {
    EXPECT_TRUE(HasPicture(folder, item.file) || (generatedMayBeGone && IsGeneratedItem(item))) << Utf16ToUtf8(item.name) << " names " << Utf16ToUtf8(item.file) << ", which is missing";
    names.insert(item.name.starts_with(kForeignNamePrefix) ? item.name.substr(1) : item.name);
  }
  for (const auto& own : OwnItems()) {
    const std::u16string bare = own.name.starts_with(kForeignNamePrefix) ? own.name.substr(1) : own.name;
    const bool takenOut = kind == Kind::Check && own.name.size() == 1;
    EXPECT_TRUE(takenOut || names.contains(bare)) << Utf16ToUtf8(own.name) << " is missing from the catalogue";
    if (own.picture.empty()) continue;
    const bool inFolder = test::ReadBytes(folder / own.picture) == PictureBytes(own.picture);
    const bool backedUp = test::ReadBytes(folder / "Backup" / own.picture) == PictureBytes(own.picture);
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
    if ((shown.flags & kMessageBoxIconMask) == MB_ICONWARNING && shown.text.starts_with(u"이모티콘 목록의 백업을 만들지 못했습니다.\n")) {
      return true;
    }
  }
  return false;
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
        SCOPED_TRACE(std::string(operation) + ": call " + std::to_string(at) + (persistent ? " fails from then on" : " fails once"));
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

TEST_F(AccountFaultTest, AnApplyKilledBeforeAnyFileOperationLeavesTheAccountWhole) {
  const std::vector<std::string> steps = CleanRun(Kind::Apply);
  ASSERT_FALSE(steps.empty());
  for (std::size_t at = 0; at < steps.size(); ++at) {
    SCOPED_TRACE("killed before " + steps[at]);
    MakeAccount(Kind::Apply);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child says when it has come to the call, then waits to be killed there.
      close(ends[0]);
      test::FaultyFileCalls calls(std::nullopt, [&](std::size_t number) {
        if (number != at) return;
        const char byte = 'k';
        if (write(ends[1], &byte, 1) != 1) _exit(3);
        for (;;) pause();
      });
      test::ScriptedMessageBox shown;
      Run(Kind::Apply, calls.calls(), shown);
      _exit(2);  // never came to the call
    }
    close(ends[1]);
    const bool stopped = WaitForStop(ends[0]);
    close(ends[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(stopped) << "the child did not come to the call";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    ExpectAccountWhole(folder, Kind::Apply);
    ExpectNextRunClearsUp(Kind::Apply);
  }
}

}  // namespace
}  // namespace rf
