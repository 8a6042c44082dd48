// The catalogue is the messenger's too: a change it makes while an operation runs is merged, not
// lost, and no operation keeps the folder locked while a message waits for the user.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "catalogue/apply.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_damage.h"
#include "catalogue/catalogue_reader.h"
#include "catalogue/emoticon_set.h"
#include "catalogue/existing_emoticons.h"
#include "catalogue/folder_operation.h"
#include "platform/folder_lock.h"
#include "platform/text.h"
#include "support/account_folder_fixture.h"
#include "support/files.h"
#include "support/font_state_fixture.h"
#include "support/temp_dir.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// These tests change the catalogue, or leave it unreadable, around the three operations that
// rewrite it: the check for existing emoticons, Apply and Remove. The fixture plays the messenger
// by writing whole catalogue files, and gets into the middle of an operation through two
// callbacks, the clock handed to Apply and the hook that runs when a message is shown. Each test
// then compares the catalogue, the pictures in the folder and the recorded messages with what
// should be left. Message answers are queued before the operation that asks for them.
std::u16string Item(std::u16string_view name, std::u16string_view file) { return FormatItemLine(name, u"false", file); }

class NoProgress final : public ApplyProgress {
 public:
  void SetStateText(std::u16string_view) override {}
  void SetPosition(int) override {}
  void Step() override {}
};

class CatalogueChangesTest : public test::FontStateFixture {
 protected:
  void SetUp() override {
    test::FontStateFixture::SetUp();
    folder = dir.path() / "Emoticons";
    fs::create_directories(folder);
    set = std::make_unique<EmoticonSet>(colours, slash, random, Context());
  }
  CatalogueContext Context() { return CatalogueContext{folder, shown, FileCalls::System()}; }
  ApplyResult Run(std::function<std::int32_t()> clock) {
    NoProgress progress;
    return set->Apply(ApplyInputs{{*state, colours, slash}, progress, std::move(clock)});
  }
  // Writes the catalogue as the messenger would: a whole new file around these item lines.
  void WriteCatalogue(const std::u16string& items) {
    test::WriteBytes(CataloguePath(folder),
                     test::Utf16Le(std::u16string(kCatalogueHeader) + items + std::u16string(kCatalogueFooter)));
  }
  std::u16string Catalogue() const { return test::ReadUtf16Le(CataloguePath(folder)); }
  bool Names(std::u16string_view name, std::u16string_view file) const {
    return Catalogue().find(Item(name, file)) != std::u16string::npos;
  }

  test::TempDir dir;
  fs::path folder;
  GlyphColours colours;
  SlashOption slash;
  RandomGenerator random;
  test::ScriptedMessageBox shown;
  std::unique_ptr<EmoticonSet> set;
};

TEST_F(CatalogueChangesTest, AnItemTheMessengerAddsWhileApplyDrawsIsKept) {
  WriteCatalogue(Item(u"hi", u"mine"));
  ASSERT_TRUE(set->BuildSubset(u"가나다라"));
  std::int32_t time = 1765800000;
  int pictures = 0;
  const ApplyResult result = Run([&] {
    // Between the reading of the catalogue and the writing of the new one.
    if (++pictures == 2) WriteCatalogue(Item(u"hi", u"mine") + Item(u"new", u"theirs"));
    return ++time;
  });
  EXPECT_TRUE(result.catalogueWritten);
  EXPECT_EQ(result.applied, 4);
  EXPECT_TRUE(Names(u"/hi", u"mine"));
  EXPECT_TRUE(Names(u"/new", u"theirs"));
  for (const char16_t* c : {u"가", u"나", u"다", u"라"})
    EXPECT_NE(Catalogue().find(u"name=\"" + std::u16string(c) + u"\""), std::u16string::npos);
  EXPECT_EQ(shown.shown.at(0).text, u"4개가 적용되었습니다.");
}

TEST_F(CatalogueChangesTest, NoMessageWaitsWithTheFolderLocked) {
  WriteCatalogue(Item(u"a", u"f1") + Item(u"hi", u"mine"));
  test::WriteBytes(folder / "f1.bmp", "picture");
  shown.onShow = [this](const test::ScriptedMessageBox::Shown& message) {
    const FolderLock other(folder, kFolderLockFileName, std::chrono::milliseconds(0));
    EXPECT_TRUE(other.held()) << "the folder is locked while showing: " << Utf16ToUtf8(message.text);
  };
  ASSERT_TRUE(set->BuildSubset(u"가"));
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"check",
       [&] {
         shown.Answer(IDYES);
         EXPECT_TRUE(CheckExistingEmoticons(Context()));
       }},
      {"apply", [&] { EXPECT_TRUE(Run([] { return 1765800000; }).catalogueWritten); }},
      {"remove", [&] { EXPECT_TRUE(set->RemoveGenerated()); }},
  };
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    shown.shown.clear();
    operation();
    EXPECT_EQ(shown.shown.size(), 1u);
  }
}

TEST_F(CatalogueChangesTest, TheCheckReadsTheCatalogueAgainAfterItsQuestion) {
  const std::u16string backupFolder = PathToUtf16(folder / "Backup" / "");
  const auto question = [&](int count) {
    return u"기존의 한글자 이모티콘이 " + Utf8ToUtf16(std::to_string(count)) +
           u"개 존재합니다.\n새로운 이모티콘 적용을 위해서 삭제를 권장합니다.\n\n기존 파일들은 다음 폴더에 백업됩니다:\n" +
           backupFolder + u"\n\n삭제하시겠습니까? (*권장*)";
  };
  struct Case {
    const char* name;
    std::u16string meanwhile;  // the catalogue the messenger writes while the question is on screen
    std::vector<int> questions;
    std::u16string after;
  };
  const Case cases[] = {
      {"an item added",
       Item(u"a", u"f1") + Item(u"hi", u"mine") + Item(u"new", u"theirs"),
       {1},
       Item(u"hi", u"mine") + Item(u"new", u"theirs")},
      {"a one-character item added: asked again",
       Item(u"a", u"f1") + Item(u"b", u"f2") + Item(u"hi", u"mine"),
       {1, 2},
       Item(u"hi", u"mine")},
      {"the one-character item gone: nothing to ask", Item(u"hi", u"mine"), {1}, Item(u"hi", u"mine")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteCatalogue(Item(u"a", u"f1") + Item(u"hi", u"mine"));
    test::WriteBytes(folder / "f1.bmp", "first");
    test::WriteBytes(folder / "f2.bmp", "second");
    fs::remove_all(folder / "Backup");
    shown.shown.clear();
    bool changed = false;
    shown.onShow = [&](const test::ScriptedMessageBox::Shown&) {
      if (!std::exchange(changed, true)) WriteCatalogue(c.meanwhile);
    };
    for (std::size_t i = 0; i < c.questions.size(); ++i) shown.Answer(IDYES);
    EXPECT_TRUE(CheckExistingEmoticons(Context()));
    ASSERT_EQ(shown.shown.size(), c.questions.size());
    for (std::size_t i = 0; i < c.questions.size(); ++i) EXPECT_EQ(shown.shown[i].text, question(c.questions[i]));
    EXPECT_EQ(Catalogue(), std::u16string(kCatalogueHeader) + c.after + std::u16string(kCatalogueFooter));
    const bool takenOut = c.after.find(u"name=\"a\"") == std::u16string::npos && c.meanwhile.find(u"f1") != std::u16string::npos;
    EXPECT_EQ(fs::exists(folder / "Backup" / "f1.bmp"), takenOut);
    EXPECT_EQ(fs::exists(folder / "f1.bmp"), !takenOut);
  }
}

// A picture of the generated form of name that the user's own item names is the user's.
TEST_F(CatalogueChangesTest, APictureAForeignItemNamesIsNeverTakenForAGeneratedOne) {
  // The user's file name differs from the generated form in the case of its prefix, so only the
  // item naming it marks the picture as the user's.
  WriteCatalogue(Item(u"cat", u"_qv!mycat") + Item(u"가", u"_QV!DEADBEEF"));
  test::WriteBytes(folder / "_qv!mycat.bmp", "the user's cat");
  test::WriteBytes(folder / "_QV!DEADBEEF.bmp", "an old picture");
  ASSERT_TRUE(set->BuildSubset(u"나"));
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"apply", [&] { EXPECT_TRUE(Run([] { return 1765800000; }).catalogueWritten); }},
      {"remove", [&] { EXPECT_TRUE(set->RemoveGenerated()); }},
  };
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    operation();
    EXPECT_EQ(test::ReadBytes(folder / "_qv!mycat.bmp"), "the user's cat");
    EXPECT_TRUE(Names(u"/cat", u"_qv!mycat"));
    EXPECT_FALSE(fs::exists(folder / "_QV!DEADBEEF.bmp"));
  }
}

// A catalogue that is there but cannot be read, or an item that cannot be carried over, stops
// Apply and Remove with a message that says so; the catalogue and every picture stay as they were.
TEST_F(CatalogueChangesTest, ACatalogueThatCannotBeCarriedOverWhollyIsNotReplaced) {
  const std::u16string nothingChanged = u"\n기존 목록과 이모티콘은 바뀌지 않았습니다.";
  struct Case {
    const char* name;
    std::function<void()> make;
    std::u16string message;
  };
  const Case cases[] = {
      {"no text", [&] { test::WriteBytes(CataloguePath(folder), std::string("\0\x01\x02garbage", 10)); },
       u"이모티콘 목록 파일(emoticons_u.sm)을 읽을 수 없어 저장하지 않았습니다.\n"},
  };
  ASSERT_TRUE(set->BuildSubset(u"나"));
  for (const Case& c : cases) {
    c.make();
    test::WriteBytes(folder / "_QV!DEADBEEF.bmp", "an old picture");
    const std::string before = test::ReadBytes(CataloguePath(folder));
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"apply", [&] { EXPECT_FALSE(Run([] { return 1765800000; }).catalogueWritten); }},
        {"remove", [&] { EXPECT_FALSE(set->RemoveGenerated()); }},
    };
    for (const auto& [name, operation] : operations) {
      SCOPED_TRACE(std::string(c.name) + ", " + name);
      shown.shown.clear();
      operation();
      ASSERT_EQ(shown.shown.size(), 1u);
      EXPECT_TRUE(shown.shown[0].text.starts_with(c.message)) << Utf16ToUtf8(shown.shown[0].text);
      EXPECT_TRUE(shown.shown[0].text.ends_with(nothingChanged));
      EXPECT_EQ(shown.shown[0].flags, MB_ICONERROR | MB_OK);
      EXPECT_EQ(test::ReadBytes(CataloguePath(folder)), before);
      std::set<std::string> files;
      for (const auto& entry : fs::directory_iterator(folder)) files.insert(entry.path().filename().string());
      files.erase(kFolderLockFileName);
      EXPECT_EQ(files, (std::set<std::string>{"emoticons_u.sm", "_QV!DEADBEEF.bmp"}));
    }
  }
}

// An item that holds a zero unit, or one far longer than any the messenger writes, is carried as
// it stood, byte for byte.
TEST_F(CatalogueChangesTest, AnItemOfAnyLengthOrContentIsCarriedByteForByte) {
  const std::u16string zero(u"<item name=\"x\0y\" reference=\"false\">z</item>", 43);
  const std::u16string longItem = u"<item name=\"long\" reference=\"false\">" + std::u16string(1200, u'x') + u"</item>";
  WriteCatalogue(Item(u"hi", u"mine") + u"\t\t" + zero + u"\r\n\t\t" + longItem + u"\r\n");
  ASSERT_TRUE(set->BuildSubset(u"나"));
  ASSERT_TRUE(Run([] { return 1765800000; }).catalogueWritten);
  ASSERT_TRUE(set->RemoveGenerated());
  EXPECT_EQ(test::ReadUtf16Le(CataloguePath(folder)),
            test::CatalogueOf(Item(u"/hi", u"mine") + u"\t\t" + zero + u"\r\n\t\t" + longItem + u"\r\n"));
}

// Found by fuzzing (tests/data/fuzz/catalogue-of-both-byte-orders.sm): a UTF-16BE catalogue with
// a UTF-16LE one inside it, whose items the reading misses. It is refused as damaged (so that the
// rewrite, which writes UTF-16LE, never writes what it would refuse to read), and stays as it was.
TEST_F(CatalogueChangesTest, ACatalogueHoldingOneOfTheOtherByteOrderIsRefused) {
  const std::string input = test::ReadBytes(fs::path(RUNEFACE_TEST_DATA) / "fuzz" / "catalogue-of-both-byte-orders.sm");
  test::WriteBytes(CataloguePath(folder), input);
  EXPECT_EQ(ReadCatalogue(folder).error, std::error_code(CatalogueDamage::kItemsUnreadable));
  EXPECT_FALSE(set->RemoveGenerated());
  EXPECT_EQ(test::ReadBytes(CataloguePath(folder)), input);
}

}  // namespace
}  // namespace rf
