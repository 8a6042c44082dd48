/*
 * Runs the removal of generated emoticons and the check for one-character emoticons on a real
 * folder, then compares the messages shown, the catalogue's text and the files left. System calls
 * pass through the hooks in `calls`, which a test replaces to make an open, write, rename or
 * unlink fail at a chosen moment; `messages` records what is shown and gives the answers queued
 * before the run. Hooks and recorded messages outlast a run, so a test that counts messages again
 * first clears them. Removal asks nothing; the check asks first, and a second message means that
 * something could not be done.
 */
#include <gtest/gtest.h>

#include "catalogue/catalogue_file.h"
#include "catalogue/emoticon_set.h"
#include "catalogue/existing_emoticons.h"
#include "catalogue/folder_operation.h"
#include "platform/folder_lock.h"
#include "platform/text.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <cstdio>
#include <set>
#include <string_view>

#include "support/files.h"
#include "support/links.h"
#include "support/scripted_message_box.h"
#include "support/account_folder_fixture.h"
#include "support/temp_dir.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// The middle field is the same for the items here, since the tests differ only in name and file
// text.
std::u16string Item(std::u16string_view name, std::u16string_view file) { return FormatItemLine(name, u"false", file); }

using test::AccountFolderTest;

using RemoveGeneratedTest = AccountFolderTest;

// Generated files are known by the prefix "_QV!" in either case, whatever the extension, even with
// none. "QV!x.bmp" lacks the underscore and stays, and so does a folder that has the prefix.
// Foreign items are kept but rewritten: "hi" becomes "/hi", while "/yo" already has its slash and
// is left alone.
TEST_F(RemoveGeneratedTest, DeletesEveryGeneratedFileAndKeepsTheForeignItems) {
  WriteCatalogueText(Item(u"hi", u"abc") + Item(u"/yo", u"def") + Item(u"가", u"_QV!0376E6E7"));
  for (const char* name : {"_QV!0376E6E7.bmp", "_QV!ABCDEF01.gif", "_QV!noext", "_qv!lower.bmp", "abc.bmp", "QV!x.bmp"}) {
    Touch(Folder() / name);
  }
  fs::create_directory(Folder() / "_QV!folder");

  EmoticonSet set = Make();
  EXPECT_TRUE(set.RemoveGenerated());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, u"삭제 완료");
  EXPECT_EQ(messages.shown[0].flags, MB_ICONINFORMATION | MB_OK);
  EXPECT_EQ(CatalogueText(), test::CatalogueOf(Item(u"/hi", u"abc") + Item(u"/yo", u"def")));
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(Folder())) left.insert(entry.path().filename().string());
  // The whole folder is compared, so a stray temporary file would fail the test just as a missing
  // picture would. The backup, its list and the lock file are expected to remain after a run.
  EXPECT_EQ(left, (std::set<std::string>{"emoticons_u.sm", "emoticons_u.sm.bak", "emoticons_u.sm.bak.list", "emoticons_u.sm.lock",
                                         "abc.bmp", "QV!x.bmp", "_QV!folder"}));

  // A second removal must find nothing more to change; above all, "/hi" must not grow into "//hi".
  const std::u16string once = CatalogueText();
  set.RemoveGenerated();
  EXPECT_EQ(CatalogueText(), once);
}

// The folder starts without a catalogue, and removal still writes one with no items instead of
// treating the missing file as a failure.
TEST_F(RemoveGeneratedTest, AnAccountWithoutCatalogueGetsAnEmptyOne) {
  EmoticonSet set = Make();
  set.RemoveGenerated();
  EXPECT_EQ(CatalogueText(), test::CatalogueOf(u""));
}

// Making the rename fail is enough to make the save fail, because the new catalogue takes its
// place by a rename. The generated picture has to survive, as the old catalogue that stays in
// force still names it.
TEST_F(RemoveGeneratedTest, ACatalogueThatCannotBeWrittenChangesNothingAndSaysWhy) {
  const std::pair<std::errc, std::u16string_view> causes[] = {
      {std::errc::permission_denied, u"파일에 쓸 권한이 없습니다."},
      {std::errc::read_only_file_system, u"읽기 전용 디스크입니다."},
      {std::errc::io_error, u"디스크 입출력 오류가 발생했습니다."},
  };
  WriteCatalogueText(Item(u"hi", u"abc") + Item(u"가", u"_QV!0376E6E7"));
  Touch(Folder() / "_QV!0376E6E7.bmp");
  const std::string before = test::ReadBytes(CataloguePath(Folder()));
  // Nothing is written again between the passes: each failed run must leave the folder fit for the
  // next, and `before` serves for all three causes.
  for (const auto& [error, cause] : causes) {
    messages.shown.clear();
    calls.rename = [error](const fs::path&, const fs::path&) { return std::make_error_code(error); };
    EmoticonSet set = Make();
    EXPECT_FALSE(set.RemoveGenerated());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, u"이모티콘 목록 파일(emoticons_u.sm)을 저장할 수 없습니다.\n" + std::u16string(cause) +
                                          u"\n기존 목록은 바뀌지 않았습니다.");
    EXPECT_EQ(messages.shown[0].flags, MB_ICONERROR | MB_OK);
    EXPECT_EQ(test::ReadBytes(CataloguePath(Folder())), before);
    EXPECT_TRUE(fs::exists(Folder() / "_QV!0376E6E7.bmp"));
  }
}

// A full disk is the one failure here where pictures are deleted before the catalogue is saved,
// because deleting them may free the space that the save needs. The sequence is a failed write,
// the deletion of the picture, then a write that succeeds.
TEST_F(RemoveGeneratedTest, OnAFullDiskThePicturesGoFirstAndTheForeignItemsStay) {
  WriteCatalogueText(Item(u"hi", u"abc") + Item(u"가", u"_QV!0376E6E7"));
  Touch(Folder() / "_QV!0376E6E7.bmp", std::string(4096, 'p'));
  // The disk is full until a picture is deleted.
  bool roomMade = false;
  // Both hooks share roomMade by reference: this one refuses to write until the unlink hook has
  // seen a generated picture go.
  calls.write = [&roomMade](NativeFile file, const void* data, std::size_t size, std::size_t& written) {
    if (roomMade) return FileCalls::System().write(file, data, size, written);
    return std::make_error_code(std::errc::no_space_on_device);
  };
  // The real deletion comes first and the flag is set only if it worked, so room is never claimed
  // for a picture that is still there. Other deletions, such as that of a temporary file, do not
  // count as room.
  calls.unlink = [&roomMade](const fs::path& path) {
    const auto error = FileCalls::System().unlink(path);
    if (!error && path.filename().string().find("_QV!") != std::string::npos) roomMade = true;
    return error;
  };
  EmoticonSet set = Make();
  EXPECT_TRUE(set.RemoveGenerated());
  EXPECT_EQ(messages.shown.at(0).text, u"삭제 완료");
  EXPECT_EQ(CatalogueText(), test::CatalogueOf(Item(u"/hi", u"abc")));
  EXPECT_FALSE(fs::exists(Folder() / "_QV!0376E6E7.bmp"));

  // A disk that stays full: the pictures are gone, the old catalogue with its foreign item stays.
  WriteCatalogueText(Item(u"hi", u"abc") + Item(u"가", u"_QV!0376E6E7"));
  Touch(Folder() / "_QV!0376E6E7.bmp");
  const std::string before = test::ReadBytes(CataloguePath(Folder()));
  // The write hook is still in place and reads this flag. With the plain unlink restored below
  // nothing sets it again, so writes go on failing even after the picture is deleted.
  roomMade = false;
  calls.unlink = FileCalls::System().unlink;
  messages.shown.clear();
  // The price of deleting first shows here: the save fails after all, and what is promised to the
  // user is that the old catalogue is unchanged, not that the pictures are.
  EXPECT_FALSE(Make().RemoveGenerated());
  EXPECT_EQ(
      messages.shown.at(0).text,
      u"이모티콘 목록 파일(emoticons_u.sm)을 저장할 수 없습니다.\n디스크 공간이 부족합니다.\n기존 목록은 바뀌지 않았습니다.");
  EXPECT_EQ(test::ReadBytes(CataloguePath(Folder())), before);
}

// The catalogue is saved although the picture stays, so the result is two messages, "done" and
// then a warning, and a return value of false. The item is then gone from the catalogue, which
// means that the next run has to find the picture by its file name.
TEST_F(RemoveGeneratedTest, APictureThatCannotBeDeletedIsReportedAndGoesNextTime) {
  WriteCatalogueText(Item(u"hi", u"abc") + Item(u"가", u"_QV!0376E6E7"));
  Touch(Folder() / "_QV!0376E6E7.bmp");
  calls.unlink = [](const fs::path&) { return std::make_error_code(std::errc::permission_denied); };
  EXPECT_FALSE(Make().RemoveGenerated());
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, u"삭제 완료");
  EXPECT_EQ(messages.shown[1].text,
            u"이전에 만든 이모티콘 그림 파일 일부를 지울 수 없습니다.\n파일에 쓸 권한이 없습니다.\n"
            u"다음에 적용하거나 삭제할 때 다시 지웁니다.");
  EXPECT_EQ(messages.shown[1].flags, MB_ICONWARNING | MB_OK);
  EXPECT_EQ(CatalogueText(), test::CatalogueOf(Item(u"/hi", u"abc")));
  EXPECT_TRUE(fs::exists(Folder() / "_QV!0376E6E7.bmp"));

  // With deletion working again the second run must succeed with the single "done" message, though
  // the catalogue no longer names the picture.
  calls.unlink = FileCalls::System().unlink;
  messages.shown.clear();
  EXPECT_TRUE(Make().RemoveGenerated());
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_FALSE(fs::exists(Folder() / "_QV!0376E6E7.bmp"));
}

// Many pictures are removed by several threads at once: every one goes but those that cannot,
// which stay, are told, and go the next time.
TEST_F(RemoveGeneratedTest, OfManyPicturesOnlyThoseThatCannotBeDeletedStay) {
  std::u16string items = Item(u"hi", u"abc");
  std::set<std::string> stuck;
  for (int i = 0; i < 300; ++i) {
    // The name takes 12 characters and the terminating null, which fits in 16.
    char name[16];
    std::snprintf(name, sizeof name, "_QV!%08X", i);
    items += Item(u"x", Utf8ToUtf16(name));
    Touch(Folder() / (std::string(name) + ".bmp"));
    // Four pictures get stuck: i = 5, 102, 199 and 296, that is _QV!00000005, _QV!00000066,
    // _QV!000000C7 and _QV!00000128. They are spread out so that failures fall among many
    // successes.
    if (i % 97 == 5) stuck.insert(std::string(name) + ".bmp");
  }
  WriteCatalogueText(items);
  // The hook may be called from several threads at once. It holds its own copy of the set and only
  // reads it, so it needs no lock.
  calls.unlink = [stuck](const FolderEntry& entry) {
    if (stuck.contains(entry.name().string())) return std::make_error_code(std::errc::permission_denied);
    return FileCalls::System().unlink(entry);
  };
  EXPECT_FALSE(Make().RemoveGenerated());
  // Four failures still make one warning, not one for each picture.
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text,
            u"이전에 만든 이모티콘 그림 파일 일부를 지울 수 없습니다.\n파일에 쓸 권한이 없습니다.\n"
            u"다음에 적용하거나 삭제할 때 다시 지웁니다.");
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(Folder())) {
    if (entry.path().filename().string().starts_with("_QV!")) left.insert(entry.path().filename().string());
  }
  // Comparing the sets checks both directions: no removable picture was missed, and no stuck one
  // was lost.
  EXPECT_EQ(left, stuck);

  calls.unlink = FileCalls::System().unlink;
  messages.shown.clear();
  EXPECT_TRUE(Make().RemoveGenerated());
  for (const std::string& name : stuck) EXPECT_FALSE(fs::exists(Folder() / name)) << name;
}

using ExistingEmoticonsTest = AccountFolderTest;

// "a" and "b" are one-character items and "bb" is not. The items leave the catalogue even where
// the picture could not be moved, so the warning has to tell the user that f1.bmp is still in the
// folder.
TEST_F(ExistingEmoticonsTest, APictureThatCannotBeMovedIsReportedAndStays) {
  WriteCatalogueText(Item(u"a", u"f1") + Item(u"b", u"f2") + Item(u"bb", u"f3"));
  Touch(Folder() / "f1.bmp", "first");
  Touch(Folder() / "f2.bmp", "second");
  // The failure is tied to the file name, so f2.bmp goes through the real call and shows that one
  // failure does not stop the others.
  calls.open = [](const FolderEntry& entry, NativeFile& file) {
    if (entry.Path().filename() == "f1.bmp") return std::make_error_code(std::errc::io_error);
    return FileCalls::System().open(entry, file);
  };
  messages.Answer(IDYES);
  EXPECT_FALSE(CheckExistingEmoticons(Context()));
  // The first message is the question, the second the warning.
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text,
            u"일부 그림 파일을 백업 폴더로 옮길 수 없습니다.\n디스크 입출력 오류가 발생했습니다.\n"
            u"옮기지 못한 파일은 이모티콘 폴더에 그대로 있습니다.");
  EXPECT_EQ(messages.shown[1].flags, MB_ICONWARNING | MB_OK);
  EXPECT_EQ(CatalogueText(), test::CatalogueOf(Item(u"bb", u"f3")));
  EXPECT_EQ(test::ReadBytes(Folder() / "f1.bmp"), "first");
  EXPECT_EQ(test::ReadBytes(Folder() / "Backup" / "f2.bmp"), "second");  // the others move all the same
}

// Many pictures are copied by several threads at once, with what one at a time does: a copy that
// fails leaves its picture where it is and is told, the next extension is tried, a backup of the
// same name is kept and the copy takes the next free name, and the others all move.
TEST_F(ExistingEmoticonsTest, ManyPicturesMoveAsOneAtATimeWouldMoveThem) {
  std::u16string items;
  for (int i = 0; i < 100; ++i) {
    const std::string name = "p" + std::to_string(i);
    // Counting up from 0x4E00 gives a hundred different names of one character each, so the check
    // takes all the items. Each picture holds its own name as content, which would reveal copies
    // mixed up between threads.
    items += Item(std::u16string(1, static_cast<char16_t>(0x4E00 + i)), Utf8ToUtf16(name));
    Touch(Folder() / (name + ".bmp"), name);
  }
  // p37 has a second picture to fall back on and p38 has none, yet both .bmp files are made to
  // fail below: one case tries the next extension, the other is simply left.
  Touch(Folder() / "p37.gif", "p37 as a gif");
  fs::create_directories(Folder() / "Backup");
  Touch(Folder() / "Backup" / "p50.bmp", "old backup");
  WriteCatalogueText(items);
  // The hook keeps no state, so threads can call it at the same time.
  calls.open = [](const FolderEntry& entry, NativeFile& file) {
    if (entry.Path().filename() == "p37.bmp" || entry.Path().filename() == "p38.bmp")
      return std::make_error_code(std::errc::io_error);
    return FileCalls::System().open(entry, file);
  };
  messages.Answer(IDYES);
  EXPECT_FALSE(CheckExistingEmoticons(Context()));
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text,
            u"일부 그림 파일을 백업 폴더로 옮길 수 없습니다.\n디스크 입출력 오류가 발생했습니다.\n"
            u"옮기지 못한 파일은 이모티콘 폴더에 그대로 있습니다.");
  // The two pictures that stay do not keep their items in the catalogue.
  EXPECT_EQ(CatalogueText(), test::CatalogueOf(u""));
  for (int i = 0; i < 100; ++i) {
    const std::string name = "p" + std::to_string(i);
    SCOPED_TRACE(name);
    if (i == 37 || i == 38) {
      EXPECT_EQ(test::ReadBytes(Folder() / (name + ".bmp")), name);
      EXPECT_FALSE(fs::exists(Folder() / "Backup" / (name + ".bmp")));
    } else {
      EXPECT_FALSE(fs::exists(Folder() / (name + ".bmp")));
      // For i = 50 the name p50.bmp is taken in Backup, so the copy is expected as "p50 (2).bmp";
      // the others keep their names.
      EXPECT_EQ(test::ReadBytes(Folder() / "Backup" / (i == 50 ? name + " (2).bmp" : name + ".bmp")), name);
    }
  }
  EXPECT_EQ(test::ReadBytes(Folder() / "Backup" / "p50.bmp"), "old backup");
  EXPECT_EQ(test::ReadBytes(Folder() / "Backup" / "p37.gif"), "p37 as a gif");  // the next extension
  EXPECT_FALSE(fs::exists(Folder() / "p37.gif"));
}

// The question is asked without the folder's lock, unless it is answered beforehand (the command
// line's --yes): then it is asked with the lock held and followed at once, with the same outcome.
TEST_F(ExistingEmoticonsTest, AQuestionAnsweredBeforehandIsAskedWithTheLockHeld) {
  for (const bool atOnce : {false, true}) {
    SCOPED_TRACE(atOnce ? "answered beforehand" : "asked");
    // The first pass moves the picture and rewrites the catalogue, so the second has to start from
    // an empty folder again.
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    WriteCatalogueText(Item(u"a", u"f1") + Item(u"bb", u"f2"));
    Touch(Folder() / "f1.bmp", "first");
    // A new box drops the messages, answers and hook of the pass before. The settings below must
    // therefore come after this line.
    messages = test::ScriptedMessageBox();
    messages.answersAtOnce = atOnce;
    messages.Answer(IDYES);
    // Empty until the question is shown. An empty optional equals neither true nor false, so the
    // comparison at the end also fails if no question came.
    std::optional<bool> lockFree;
    // The lock is tried at the very moment the question is on the screen; other kinds of message
    // are passed over by the test on the buttons.
    messages.onShow = [&](const test::ScriptedMessageBox::Shown& shown) {
      if ((shown.flags & kMessageBoxButtonMask) != MB_YESNO) return;
      // The waiting time is zero because, when the check holds the lock, it cannot release it
      // until this hook returns; a longer wait would only delay the same answer.
      const FolderLock other(Folder(), kFolderLockFileName, std::chrono::milliseconds(0));
      lockFree = other.held();
    };
    EXPECT_TRUE(CheckExistingEmoticons(Context()));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(lockFree, !atOnce);
    EXPECT_EQ(CatalogueText(), test::CatalogueOf(Item(u"bb", u"f2")));
    EXPECT_EQ(test::ReadBytes(Folder() / "Backup" / "f1.bmp"), "first");
    EXPECT_FALSE(fs::exists(Folder() / "f1.bmp"));
  }
}

// Two items count, "a" and "c"; "/a" has two characters and stays. For "a" only f1.gif exists, so
// that is moved. For "c" f3.bmp is tried first, and with "f3.bmp" and "f3 (2).bmp" taken in Backup
// it becomes "f3 (3).bmp".
TEST_F(ExistingEmoticonsTest, BacksUpOneCharacterPicturesAfterYes) {
  WriteCatalogueText(Item(u"a", u"f1") + Item(u"bb", u"f2") + Item(u"c", u"f3") + Item(u"/a", u"f4"));
  Touch(Folder() / "f1.gif");
  Touch(Folder() / "f3.bmp");
  Touch(Folder() / "f3.gif", "stays");
  fs::create_directories(Folder() / "Backup");
  Touch(Folder() / "Backup" / "f3.bmp", "old backup");
  Touch(Folder() / "Backup" / "f3 (2).bmp", "older backup");
  messages.Answer(IDYES);

  CheckExistingEmoticons(Context());
  ASSERT_EQ(messages.shown.size(), 1u);
  // Joining an empty name puts a separator at the end, the form in which the message shows the
  // folder.
  const std::u16string backup = PathToUtf16(Folder() / "Backup" / "");
  EXPECT_EQ(
      messages.shown[0].text,
      u"기존의 한글자 이모티콘이 2개 존재합니다.\n새로운 이모티콘 적용을 위해서 삭제를 권장합니다.\n\n기존 파일들은 다음 폴더에 백업됩니다:\n" +
          backup + u"\n\n삭제하시겠습니까? (*권장*)");
  EXPECT_EQ(messages.shown[0].flags, MB_YESNO | MB_ICONERROR | MB_DEFBUTTON1);
  EXPECT_EQ(CatalogueText(), test::CatalogueOf(Item(u"bb", u"f2") + Item(u"/a", u"f4")));
  EXPECT_TRUE(fs::exists(Folder() / "Backup" / "f1.gif"));
  // A backup of the same name is kept; the picture takes the next free name.
  EXPECT_EQ(test::ReadBytes(Folder() / "Backup" / "f3.bmp"), "old backup");
  EXPECT_EQ(test::ReadBytes(Folder() / "Backup" / "f3 (2).bmp"), "older backup");
  // "picture" is what Touch writes when no content is given, which tells the moved file from the
  // two older backups.
  EXPECT_EQ(test::ReadBytes(Folder() / "Backup" / "f3 (3).bmp"), "picture");
  EXPECT_FALSE(fs::exists(Folder() / "f1.gif"));
  EXPECT_FALSE(fs::exists(Folder() / "f3.bmp"));
  EXPECT_TRUE(fs::exists(Folder() / "f3.gif"));  // only the first move that works is made
}

// In the first case "a" has one character, but the generated item beside it is enough to keep the
// check silent. The second case has names that do not count as one character.
TEST_F(ExistingEmoticonsTest, AsksNothingWhenThereIsNothingToDo) {
  const std::u16string cases[] = {
      Item(u"a", u"f1") + Item(u"bb", u"f2") + Item(u"가", u"_QV!00000001"),  // generated items already
      Item(u"bb", u"f2") + Item(u"/a", u"f4") + Item(u"&amp;", u"f5"),        // no one-character item
  };
  for (const auto& items : cases) {
    WriteCatalogueText(items);
    // The text alone would not show a rewrite with the same content; the time of the last write
    // would.
    const auto before = fs::last_write_time(CataloguePath(Folder()));
    CheckExistingEmoticons(Context());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(CatalogueText(), test::CatalogueOf(items));
    EXPECT_EQ(fs::last_write_time(CataloguePath(Folder())), before);
  }
  // A missing catalogue is nothing to do either. Unlike removal, the check must not create one.
  fs::remove(CataloguePath(Folder()));
  CheckExistingEmoticons(Context());
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(fs::exists(CataloguePath(Folder())));
}

// The catalogue may still name its picture after No, and Backup must not even be created: the
// folder is made only once the user has agreed.
TEST_F(ExistingEmoticonsTest, NoChangesNothing) {
  WriteCatalogueText(Item(u"a", u"f1"));
  Touch(Folder() / "f1.bmp");
  messages.Answer(IDNO);
  CheckExistingEmoticons(Context());
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(CatalogueText(), test::CatalogueOf(Item(u"a", u"f1")));
  EXPECT_TRUE(fs::exists(Folder() / "f1.bmp"));
  EXPECT_FALSE(fs::exists(Folder() / "Backup"));
}

// Each item tries another way out of the folder: a parent path, a whole path, a subfolder with
// either slash, a drive letter, or dots alone. The files they might reach do exist, so a wrong
// move would show. With an extension added, ".." would become "...bmp" and "." would become
// "..bmp".
TEST_F(ExistingEmoticonsTest, AFileTextThatLeavesTheFolderMovesNothing) {
  // The catalogue sits one level below the fixture's folder, so that "../outside" leads to a file
  // that the test owns and can check.
  const fs::path folder = Folder() / "Emoticons";
  fs::create_directories(folder / "sub");
  Touch(Folder() / "outside.bmp");
  Touch(folder / "sub" / "x.bmp");
  Touch(folder / "...bmp");
  Touch(folder / "..bmp");
#if !defined(_WIN32)
  // A name of its own here; the messenger, on Windows, reads "C:outside" in the current folder of drive C.
  Touch(folder / "C:outside.bmp");
#endif
  test::WriteBytes(
      CataloguePath(folder),
      test::Utf16Le(test::CatalogueOf(Item(u"a", u"../outside") + Item(u"b", Utf8ToUtf16((Folder() / "outside").string())) +
                                      Item(u"c", u"sub/x") + Item(u"d", u"sub\\x") + Item(u"e", u"..") + Item(u"f", u"") +
                                      Item(u"g", u"C:outside") + Item(u"h", u"."))));
  messages.Answer(IDYES);
  CheckExistingEmoticons(CatalogueContext{folder, messages});
  // No warning follows the question: a file text that names no picture in the folder is not a
  // picture that failed to move.
  ASSERT_EQ(messages.shown.size(), 1u);
  // The whole path is longer than a rebuilt item's file text: that item is kept as it stood.
  EXPECT_EQ(test::ReadUtf16Le(CataloguePath(folder)),
            test::CatalogueOf(Item(u"b", Utf8ToUtf16((Folder() / "outside").string()))));
  EXPECT_TRUE(fs::exists(Folder() / "outside.bmp"));
  EXPECT_TRUE(fs::exists(folder / "sub" / "x.bmp"));
  EXPECT_TRUE(fs::exists(folder / "...bmp"));
  EXPECT_TRUE(fs::exists(folder / "..bmp"));
#if !defined(_WIN32)
  EXPECT_TRUE(fs::exists(folder / "C:outside.bmp"));
#endif
  // Backup is made after Yes although nothing goes into it. is_empty throws if the folder is
  // missing, so this line also requires that it exists.
  EXPECT_TRUE(fs::is_empty(folder / "Backup"));
}

// If the save fails, the old catalogue still names f1, so its picture may not leave the folder.
// The hook refuses every write, yet what the user is told about is the catalogue.
TEST_F(ExistingEmoticonsTest, ACatalogueThatCannotBeWrittenKeepsThePictures) {
  WriteCatalogueText(Item(u"a", u"f1"));
  Touch(Folder() / "f1.bmp");
  const std::string before = test::ReadBytes(CataloguePath(Folder()));
  messages.Answer(IDYES);
  calls.write = [](NativeFile, const void*, std::size_t, std::size_t&) {
    return std::make_error_code(std::errc::no_space_on_device);
  };
  EXPECT_FALSE(CheckExistingEmoticons(Context()));
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(
      messages.shown[1].text,
      u"이모티콘 목록 파일(emoticons_u.sm)을 저장할 수 없습니다.\n디스크 공간이 부족합니다.\n기존 목록은 바뀌지 않았습니다.");
  EXPECT_EQ(test::ReadBytes(CataloguePath(Folder())), before);
  EXPECT_TRUE(fs::exists(Folder() / "f1.bmp"));
}

// The item says "Smile" and the disk says "smile.BMP": name and extension both match in any case,
// and the backup keeps the spelling found on disk.
TEST_F(ExistingEmoticonsTest, PicturesAreFoundWithoutRegardToCase) {
  WriteCatalogueText(Item(u"a", u"Smile"));
  Touch(Folder() / "smile.BMP");
  messages.Answer(IDYES);
  CheckExistingEmoticons(Context());
  EXPECT_TRUE(fs::exists(Folder() / "Backup" / "smile.BMP"));
}

// Copying into a linked Backup would put the pictures in a folder somewhere else. The check
// refuses before it touches the catalogue or a picture, and the message names the folder that
// stood in the way.
TEST_F(ExistingEmoticonsTest, ALinkedBackupFolderIsNeverUsed) {
  const fs::path outside = dir.path() / "elsewhere";
  fs::create_directories(outside);
  const fs::path folder = dir.path() / "Emoticons";
  fs::create_directories(folder);
  test::WriteBytes(CataloguePath(folder), test::Utf16Le(test::CatalogueOf(Item(u"a", u"f1") + Item(u"bb", u"f2"))));
  test::WriteBytes(folder / "f1.bmp", "picture");
  // Some systems cannot make such a link; the test is skipped there, as without one it would prove
  // nothing.
  if (!test::MakeFolderLink(outside, folder / "Backup")) GTEST_SKIP() << "the system makes no link that it shows as one";
  const std::string before = test::ReadBytes(CataloguePath(folder));
  messages.Answer(IDYES);

  EXPECT_FALSE(CheckExistingEmoticons(CatalogueContext{folder, messages}));
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text, u"백업 폴더를 사용할 수 없어 기존 이모티콘을 옮기지 않았습니다.\n" +
                                        PathToUtf16(folder / "Backup" / "") + u"\n목록과 그림 파일은 그대로 있습니다.");
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_EQ(test::ReadBytes(folder / "f1.bmp"), "picture");
  EXPECT_EQ(test::ReadBytes(CataloguePath(folder)), before);
}

// "a" is taken out while "smile" still needs the same picture, so the file has to be both in
// Backup and in its old place. own.gif is named by no kept item and is moved as usual, which shows
// that the copy is an exception for the shared picture.
TEST_F(ExistingEmoticonsTest, APictureThatAKeptItemNamesIsCopiedNotMoved) {
  // The two file texts match without regard to case, whichever of them is in which case.
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {{u"shared", u"Shared"}, {u"Shared", u"shared"}};
  for (const auto& [taken, kept] : cases) {
    SCOPED_TRACE(Utf16ToUtf8(taken));
    // Without this the second pass would find shared.bmp taken in Backup and would use "shared
    // (2).bmp" instead.
    fs::remove_all(Folder() / "Backup");
    WriteCatalogueText(Item(u"a", taken) + Item(u"smile", kept) + Item(u"b", u"own"));
    Touch(Folder() / "shared.bmp", "both");
    Touch(Folder() / "own.gif", "mine");
    messages.Answer(IDYES);
    // A picture left in place on purpose is no failure, so the result is true.
    EXPECT_TRUE(CheckExistingEmoticons(Context()));
    EXPECT_EQ(CatalogueText(), test::CatalogueOf(Item(u"smile", kept)));
    EXPECT_EQ(test::ReadBytes(Folder() / "shared.bmp"), "both");  // the kept item still has its picture
    EXPECT_EQ(test::ReadBytes(Folder() / "Backup" / "shared.bmp"), "both");
    EXPECT_FALSE(fs::exists(Folder() / "own.gif"));
    EXPECT_EQ(test::ReadBytes(Folder() / "Backup" / "own.gif"), "mine");
  }
}

// After the picture is moved for "a", there is none left to find for "b". That must not be taken
// for a picture that could not be moved, nor may a second backup be made of it.
TEST_F(ExistingEmoticonsTest, TwoItemsThatNameOnePictureMoveItWithoutAWarning) {
  WriteCatalogueText(Item(u"a", u"f1") + Item(u"b", u"f1") + Item(u"bb", u"f2"));
  Touch(Folder() / "f1.bmp", "one");
  messages.Answer(IDYES);
  EXPECT_TRUE(CheckExistingEmoticons(Context()));
  EXPECT_EQ(messages.shown.size(), 1u);  // the question only
  EXPECT_EQ(CatalogueText(), test::CatalogueOf(Item(u"bb", u"f2")));
  EXPECT_FALSE(fs::exists(Folder() / "f1.bmp"));
  EXPECT_EQ(test::ReadBytes(Folder() / "Backup" / "f1.bmp"), "one");
}

// A folder called f1.bmp is no picture, so the search goes on to f1.gif as if the first name were
// free. Nothing failed, hence the result is true and the question is the only message.
TEST_F(ExistingEmoticonsTest, AFolderOfAPicturesNameStaysAndThePictureOfTheNextExtensionMoves) {
  WriteCatalogueText(Item(u"a", u"f1"));
  fs::create_directory(Folder() / "f1.bmp");
  // A file inside shows that the folder was neither emptied nor moved.
  Touch(Folder() / "f1.bmp" / "inside", "kept");
  Touch(Folder() / "f1.gif", "picture");
  messages.Answer(IDYES);
  EXPECT_TRUE(CheckExistingEmoticons(Context()));
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(test::ReadBytes(Folder() / "f1.bmp" / "inside"), "kept");
  EXPECT_FALSE(fs::exists(Folder() / "Backup" / "f1.bmp"));
  EXPECT_FALSE(fs::exists(Folder() / "f1.gif"));
  EXPECT_EQ(test::ReadBytes(Folder() / "Backup" / "f1.gif"), "picture");
}

// Another program may make a file of the backup name between the look at Backup and the copy.
TEST_F(ExistingEmoticonsTest, ABackupNameTakenMeanwhileIsPassedOver) {
  WriteCatalogueText(Item(u"a", u"f1"));
  Touch(Folder() / "f1.bmp", "mine");
  bool raced = false;
  calls.open = [&raced](const FolderEntry& entry, NativeFile& file) {
    // The source and the new backup are both opened through this hook under the same file name, so
    // the parent folder tells them apart. The flag limits the refusal to one time; the next name
    // must then be accepted.
    if (entry.Path().filename() == "f1.bmp" && entry.Path().parent_path().filename() == "Backup" && !raced) {
      raced = true;
      return std::make_error_code(std::errc::file_exists);
    }
    return FileCalls::System().open(entry, file);
  };
  messages.Answer(IDYES);
  EXPECT_TRUE(CheckExistingEmoticons(Context()));
  // Makes sure that the refusal really took place; otherwise the expectations below would speak of
  // a case that was never run.
  ASSERT_TRUE(raced);
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_FALSE(fs::exists(Folder() / "f1.bmp"));
  // file_exists on creating the copy means "try the next number", not a failure: f1.bmp is refused
  // and the picture lands in "f1 (2).bmp".
  EXPECT_EQ(test::ReadBytes(Folder() / "Backup" / "f1 (2).bmp"), "mine");
}

// With each name in Backup reported as taken, the search for a free one has to end by itself. The
// picture then counts as not moved: it stays where it was and the usual warning is shown.
TEST_F(ExistingEmoticonsTest, BackupNamesThatAllStayTakenLeaveThePictureAndSaySo) {
  WriteCatalogueText(Item(u"a", u"f1"));
  Touch(Folder() / "f1.bmp", "mine");
  calls.open = [](const FolderEntry& entry, NativeFile& file) {
    if (entry.Path().parent_path().filename() == "Backup") return std::make_error_code(std::errc::file_exists);
    return FileCalls::System().open(entry, file);
  };
  messages.Answer(IDYES);
  EXPECT_FALSE(CheckExistingEmoticons(Context()));
  ASSERT_EQ(messages.shown.size(), 2u);
  // Only the first line is compared, which leaves the words for the cause open.
  EXPECT_TRUE(messages.shown[1].text.starts_with(u"일부 그림 파일을 백업 폴더로 옮길 수 없습니다.\n"))
      << Utf16ToUtf8(messages.shown[1].text);
  EXPECT_EQ(messages.shown[1].flags, MB_ICONWARNING | MB_OK);
  EXPECT_EQ(test::ReadBytes(Folder() / "f1.bmp"), "mine");
}

// Leftovers are known by ".tmp-" after the name of the catalogue, its backup or the backup's list,
// in any case and with anything or nothing behind the hyphen. A folder of such a name stays, and
// so does "emoticons_u.sm.tmpfile", which has no hyphen.
TEST_F(RemoveGeneratedTest, ClearsTheTemporaryCataloguesOfAnInterruptedRun) {
  WriteCatalogueText(Item(u"hi", u"abc"));
  for (const char* name : {"emoticons_u.sm.tmp-a1B2c3", "emoticons_u.sm.bak.tmp-Zz9", "emoticons_u.sm.tmp-",
                           "Emoticons_U.sm.TMP-x", "emoticons_u.sm.bak.list.tmp-q"}) {
    Touch(Folder() / name);
  }
  fs::create_directory(Folder() / "emoticons_u.sm.tmp-folder");
  Touch(Folder() / "emoticons_u.sm.tmpfile");
  EXPECT_TRUE(Make().RemoveGenerated());
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(Folder())) left.insert(entry.path().filename().string());
  // The run makes temporary files of its own kind of name while saving, so the full comparison
  // also shows that it leaves none of them behind.
  EXPECT_EQ(left, (std::set<std::string>{"emoticons_u.sm", "emoticons_u.sm.bak", "emoticons_u.sm.bak.list", "emoticons_u.sm.lock",
                                         "emoticons_u.sm.tmp-folder", "emoticons_u.sm.tmpfile"}));
}

}  // namespace
}  // namespace rf
