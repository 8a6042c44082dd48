// The folder-file helpers: what they tell of a file before it is replaced, a new file that never
// takes a name in use, a move that no rename reaches, and the permissions that a replacement takes.
#include "platform/folder_files.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <string>
#include <system_error>
#include <vector>

#include "platform/file_problem.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// An empty error code means that the file can be replaced, so a name that is missing counts as
// replaceable, just as a plain file does.
TEST(CheckReplaceableFile, TellsWhatKeepsAFileFromBeingReadAndReplaced) {
  const test::TempDir dir;
  test::WriteBytes(dir.path() / "plain", "x");
  test::WriteBytes(dir.path() / "read-only", "x");
  // The write bits go from owner, group and others alike, and the rest of the mode stays, so the
  // file can still be read.
  fs::permissions(dir.path() / "read-only", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  fs::create_directory(dir.path() / "folder");
  struct Case {
    const char* name;
    std::error_code problem;
  };
  std::vector<Case> cases = {
      {"missing", {}},
      {"plain", {}},
      {"folder", std::make_error_code(std::errc::is_a_directory)},
      {"read-only", FileProblem::kReadOnly},  // on Windows its attribute
  };
#if !defined(_WIN32)
  fs::create_symlink(dir.path() / "plain", dir.path() / "link");
  // Opening a pipe for reading blocks until a writer comes, and this one has none, so the check
  // has to tell it from a file without such an open.
  ASSERT_EQ(mkfifo((dir.path() / "pipe").c_str(), 0644), 0);
  cases.push_back({"link", FileProblem::kLink});
  cases.push_back({"pipe", FileProblem::kNotAFile});
#endif
  for (const Case& c : cases) EXPECT_EQ(CheckReplaceableFile(dir.path() / c.name), c.problem) << c.name;
  fs::permissions(dir.path() / "read-only", fs::perms::owner_write, fs::perm_options::add);  // so that it can be removed
}

TEST(CreateNewFile, NeverWritesOverATakenNameOrThroughALink) {
  const test::TempDir dir;
  test::WriteBytes(dir.path() / "outside", "precious");
  test::WriteBytes(dir.path() / "glyph.bmp", std::string(5000, 'x'));
  fs::create_hard_link(dir.path() / "outside", dir.path() / "hard.bmp");
  std::vector<const char*> names = {"glyph.bmp", "hard.bmp"};
  // Windows may refuse symbolic links (Wine cannot make them; Windows needs a privilege).
  std::error_code linkRefused;
  fs::create_symlink(dir.path() / "outside", dir.path() / "soft.bmp", linkRefused);
#if !defined(_WIN32)
  ASSERT_FALSE(linkRefused) << linkRefused.message();
#endif
  if (!linkRefused) {
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "dangling.bmp");
    names.insert(names.end(), {"soft.bmp", "dangling.bmp"});
  }
  for (const char* name : names) {
    EXPECT_EQ(CreateNewFile(dir.path() / name, "new").error, std::errc::file_exists) << name;
  }
  EXPECT_EQ(test::ReadBytes(dir.path() / "glyph.bmp"), std::string(5000, 'x'));
  EXPECT_EQ(test::ReadBytes(dir.path() / "outside"), "precious");
  EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));

  ASSERT_TRUE(CreateNewFile(dir.path() / "fresh.bmp", "new"));
  EXPECT_EQ(test::ReadBytes(dir.path() / "fresh.bmp"), "new");
  EXPECT_FALSE(CreateNewFile(dir.path() / "missing-folder" / "x.bmp", "new"));

  // A file whose close fails may not be whole: it counts as not written and is removed.
  FileCalls closeFails = FileCalls::System();
  closeFails.close = [](NativeFile file) {
    FileCalls::System().close(file);
    return std::make_error_code(std::errc::io_error);
  };
  EXPECT_EQ(CreateNewFile(dir.path() / "unclosed.bmp", "new", closeFails).error, std::errc::io_error);
  EXPECT_FALSE(fs::exists(dir.path() / "unclosed.bmp"));
}

TEST(MoveToFreeName, CopiesThenRemovesWhereNoRenameReaches) {
  const test::TempDir dir;
  const fs::path& d = dir.path();
  int syncs = 0;
  FileCalls otherDisk = FileCalls::System();
  otherDisk.moveToFreeName = [](const fs::path&, const fs::path&) { return std::make_error_code(std::errc::cross_device_link); };
  otherDisk.sync = [&syncs](NativeFile file) {
    ++syncs;
    return FileCalls::System().sync(file);
  };
  test::WriteBytes(d / "from", "picture");
  ASSERT_TRUE(MoveToFreeName(d / "from", d / "to", otherDisk));
  EXPECT_FALSE(fs::exists(d / "from"));
  EXPECT_EQ(test::ReadBytes(d / "to"), "picture");
  EXPECT_EQ(syncs, 1) << "the copy is on the disk before the original goes";

  // A name that is taken is never replaced.
  test::WriteBytes(d / "second", "second");
  test::WriteBytes(d / "taken", "mine");
  EXPECT_EQ(MoveToFreeName(d / "second", d / "taken", otherDisk).error, std::errc::file_exists);
  EXPECT_EQ(test::ReadBytes(d / "second"), "second");
  EXPECT_EQ(test::ReadBytes(d / "taken"), "mine");

  // An original that cannot be removed stays, and its copy goes again: nothing is there twice.
  FileCalls stuck = otherDisk;
  stuck.unlink = [](const FolderEntry& entry) {
    if (entry.Path().filename() == "second") return std::make_error_code(std::errc::permission_denied);
    return FileCalls::System().unlink(entry);
  };
  EXPECT_EQ(MoveToFreeName(d / "second", d / "moved", stuck).error, std::errc::permission_denied);
  EXPECT_EQ(test::ReadBytes(d / "second"), "second");
  EXPECT_FALSE(fs::exists(d / "moved"));
}

// A file that another program holds open so that it cannot be replaced (the messenger holding
// its catalogue on Windows) is rewritten where it is, and nothing of the new file is left.
// A rewrite where the file is that a run was stopped in the middle of (killed, or the power cut)
// may leave any start of the new bytes over the old ones; its journal holds the new bytes whole,
// and the next run completes it from there: where the file is while another program holds it,
// by a rename when none does.
TEST(PreparedReplacement, ARewriteWhereItIsThatWasStoppedIsCompletedFromItsJournal) {
  const std::string old = "the old catalogue, longer than the new one";
  const std::string written = "the new catalogue";
  FileCalls held = FileCalls::System();
  held.rename = [](const fs::path&, const fs::path&) { return make_error_code(FileProblem::kInUse); };
  for (const FileCalls* calls : {static_cast<const FileCalls*>(&held), &FileCalls::System()}) {
    for (std::size_t cut = 0; cut <= written.size(); cut += 4) {
      for (const bool truncated : {false, true}) {
        SCOPED_TRACE(std::string(calls == &held ? "held" : "not held") + ", stopped after " + std::to_string(cut) + " bytes" +
                     (truncated ? ", cut to them" : ""));
        const test::TempDir dir;
        const fs::path target = dir.path() / "emoticons_u.sm";
        const std::string torn = written.substr(0, cut) + (truncated ? std::string() : old.substr(cut));
        test::WriteBytes(target, torn);
        test::WriteBytes(RewriteJournalPath(target), written);
        ASSERT_TRUE(CompleteInterruptedRewrite(target, *calls));
        EXPECT_EQ(test::ReadBytes(target), written);
        EXPECT_FALSE(fs::exists(RewriteJournalPath(target)));
      }
    }
  }
  // Without a journal there is nothing to complete.
  const test::TempDir dir;
  test::WriteBytes(dir.path() / "emoticons_u.sm", old);
  ASSERT_TRUE(CompleteInterruptedRewrite(dir.path() / "emoticons_u.sm", held));
  EXPECT_EQ(test::ReadBytes(dir.path() / "emoticons_u.sm"), old);
}

TEST(PreparedReplacement, RewritesAFileHeldOpenByAnotherProgramWhereItIs) {
  const test::TempDir dir;
  const fs::path target = dir.path() / "emoticons_u.sm";
  test::WriteBytes(target, "the old catalogue, longer than the new one");
  FileCalls held = FileCalls::System();
  held.rename = [](const fs::path&, const fs::path&) { return make_error_code(FileProblem::kInUse); };
#if !defined(_WIN32)
  struct stat before {};
  ASSERT_EQ(lstat(target.c_str(), &before), 0);
#endif
  {
    PreparedReplacement replacement(target, held);
    ASSERT_TRUE(replacement.Write("new"));
    const Result placed = replacement.PutInPlace();
    ASSERT_TRUE(placed) << placed.error.message();
  }
  EXPECT_EQ(test::ReadBytes(target), "new");
#if !defined(_WIN32)
  struct stat after {};
  ASSERT_EQ(lstat(target.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, as the program that holds it sees it";
#endif
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(dir.path())) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<fs::path>{"emoticons_u.sm"});

  // Held and a link besides: neither replaced nor written through; the link's file keeps its bytes.
#if !defined(_WIN32)
  test::WriteBytes(dir.path() / "elsewhere", "someone's file");
  fs::remove(target);
  fs::create_symlink(dir.path() / "elsewhere", target);
  PreparedReplacement throughLink(target, held);
  ASSERT_TRUE(throughLink.Write("new"));
  EXPECT_EQ(throughLink.PutInPlace().error, FileProblem::kLink);
  EXPECT_EQ(test::ReadBytes(dir.path() / "elsewhere"), "someone's file");
  EXPECT_TRUE(fs::is_symlink(target));
#endif
}

#if !defined(_WIN32)
// Where the system has another file system mounted (shared memory), a real move across it.
TEST(MoveToFreeName, MovesToAnotherFileSystem) {
  const test::TempDir dir;
  const fs::path other = "/dev/shm";
  struct stat here {
  }, there{};
  if (stat(dir.path().c_str(), &here) != 0 || stat(other.c_str(), &there) != 0 || here.st_dev == there.st_dev ||
      access(other.c_str(), W_OK) != 0) {
    GTEST_SKIP() << "no other file system to move to";
  }
  const fs::path target = other / ("runeface-test-" + std::to_string(getpid()));
  test::WriteBytes(dir.path() / "picture.bmp", "picture");
  const Result moved = MoveToFreeName(dir.path() / "picture.bmp", target);
  const std::string arrived = test::ReadBytes(target);
  std::error_code ec;
  fs::remove(target, ec);
  ASSERT_TRUE(moved) << moved.error.message();
  EXPECT_EQ(arrived, "picture");
  EXPECT_FALSE(fs::exists(dir.path() / "picture.bmp"));
}

// lstat looks at the entry itself rather than at what a link leads to. The mask keeps the set-id
// and sticky bits beside the nine permission bits, so that a bit left over shows. A failure gives
// 0, which no case expects.
mode_t ModeOf(const fs::path& file) {
  struct stat info {};
  return lstat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(ReplaceWholeFile, TakesThePermissionsOfWhatItReplacesWithoutSetIdBits) {
  const test::TempDir dir;
  const fs::path file = dir.path() / "emoticons_u.sm";
  struct Case {
    mode_t old;
    mode_t expected;
  };
  // 06755 loses both set-id bits and 01666 its sticky bit. The expected 0666 also shows that the
  // mode is set outright: under a umask of 022, creating the file with it would leave 0644.
  for (const auto& [old, expected] : {Case{0600, 0600}, Case{0640, 0640}, Case{06755, 0755}, Case{01666, 0666}}) {
    test::WriteBytes(file, "old");
    // The mode is set after the writing, since a write may clear the set-id bits and the umask
    // limits what a new file gets.
    ASSERT_EQ(chmod(file.c_str(), old), 0);
    ASSERT_TRUE(ReplaceWholeFile(file, "new"));
    EXPECT_EQ(ModeOf(file), expected) << std::oct << old;
  }
}

TEST(PreparedCopy, TakesThePermissionsOfItsSourceWithoutSetIdBits) {
  const test::TempDir dir;
  const fs::path source = dir.path() / "emoticons_u.sm";
  const fs::path backup = dir.path() / "emoticons_u.sm.bak";
  struct Case {
    mode_t source;
    mode_t oldBackup;  // 0: none
    mode_t expected;
  };
  // In the second and third cases the old backup is first wider, then narrower than the source,
  // and the source's mode wins both times: a private catalogue does not become readable through
  // its backup.
  const Case cases[] = {{0600, 0, 0600}, {0600, 0644, 0600}, {0640, 0600, 0640}, {04750, 0, 0750}, {02640, 0666, 0640}};
  for (const auto& [sourceMode, oldBackup, expected] : cases) {
    test::WriteBytes(source, "catalogue");
    ASSERT_EQ(chmod(source.c_str(), sourceMode), 0);
    // The backup of the round before has to go, or a case with oldBackup 0 would replace a file
    // instead of making one.
    fs::remove(backup);
    if (oldBackup != 0) {
      test::WriteBytes(backup, "older");
      ASSERT_EQ(chmod(backup.c_str(), oldBackup), 0);
    }
    PreparedCopy copy(backup, source);
    ASSERT_TRUE(copy.PutInPlace());
    EXPECT_EQ(test::ReadBytes(backup), "catalogue");
    EXPECT_EQ(ModeOf(backup), expected) << std::oct << sourceMode << " over " << oldBackup;
    // The same copy in one call, this time over the backup that PutInPlace has just left, so the
    // mode has to hold on a second replacement too.
    ASSERT_TRUE(ReplaceFileWithCopy(backup, source));
    EXPECT_EQ(ModeOf(backup), expected) << std::oct << sourceMode << " over " << oldBackup;
  }
}

TEST(PreparedCopy, NeverReadsThroughALink) {
  const test::TempDir dir;
  test::WriteBytes(dir.path() / "secret", "secret");
  fs::create_symlink(dir.path() / "secret", dir.path() / "emoticons_u.sm");
  const PreparedCopy copy(dir.path() / "emoticons_u.sm.bak", dir.path() / "emoticons_u.sm");
  // The refusal is known once the copy is constructed, without PutInPlace. The link's target is an
  // ordinary readable file, so following it would have succeeded.
  EXPECT_EQ(copy.result().error, FileProblem::kLink);
  EXPECT_EQ(ReplaceFileWithCopy(dir.path() / "emoticons_u.sm.bak", dir.path() / "emoticons_u.sm").error, FileProblem::kLink);
  EXPECT_FALSE(fs::exists(dir.path() / "emoticons_u.sm.bak"));
}
#endif

}  // namespace
}  // namespace rf
