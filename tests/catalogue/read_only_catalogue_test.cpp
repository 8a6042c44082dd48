// A read-only catalogue (the read-only attribute on Windows, no write permission elsewhere) is
// respected: Remove and the one-character check say so and change nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "catalogue/catalogue_file.h"
#include "catalogue/emoticon_set.h"
#include "catalogue/existing_emoticons.h"
#include "platform/text.h"
#include "support/account_folder_fixture.h"
#include "support/files.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

class ReadOnlyCatalogueTest : public test::AccountFolderTest {
 protected:
  // The error_code overload matters: the test also calls this before its first catalogue is
  // written, and the throwing overload would end the test on the missing file.
  void TearDown() override {
    // So that the folder can be removed.
    std::error_code ec;
    fs::permissions(CataloguePath(Folder()), fs::perms::owner_write, fs::perm_options::add, ec);
  }
};

// Both operations run on the same kind of folder and must give the same refusal, so one loop holds
// the expectations for the two.
TEST_F(ReadOnlyCatalogueTest, IsToldAndNothingChanges) {
  struct Operation {
    const char* what;
    std::u16string items;  // what it would change: a generated item, a one-character item
    std::function<bool()> run;
  };
  const Operation operations[] = {
      {"remove", FormatItemLine(u"a", u"false", u"f1") + FormatItemLine(u"가", u"false", u"_QV!0376E6E7"),
       [this] { return Make().RemoveGenerated(); }},
      {"check", FormatItemLine(u"a", u"false", u"f1"),
       [this] {
         // The answer is queued although no question may come: if one did, Yes would let the check
         // go ahead, and the expectations on messages and files would catch it.
         messages.Answer(IDYES);
         return CheckExistingEmoticons(Context());
       }},
  };
  for (const Operation& operation : operations) {
    SCOPED_TRACE(operation.what);
    messages.shown.clear();
    // The pass before left the catalogue without write permission; it has to be given back before
    // the next text can be written over it.
    TearDown();
    WriteCatalogueText(operation.items);
    Touch(Folder() / "f1.bmp");
    Touch(Folder() / "_QV!0376E6E7.bmp");
    const std::string before = test::ReadBytes(CataloguePath(Folder()));
    // Write permission is taken from owner, group and others, and only after the catalogue is
    // written and its bytes are kept for comparison.
    fs::permissions(CataloguePath(Folder()), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    EXPECT_FALSE(operation.run());
    // For the check this also fixes the order: the read-only state is found before the user is
    // asked, so nobody agrees to a change that cannot be made.
    ASSERT_EQ(messages.shown.size(), 1u) << "no question, no other message";
    EXPECT_EQ(messages.shown[0].flags, MB_ICONERROR | MB_OK);
    EXPECT_EQ(messages.shown[0].text,
              u"이모티콘 목록 파일을 바꿀 수 없어 아무것도 바꾸지 않았습니다.\n" + PathToUtf16(CataloguePath(Folder())) +
                  u"\n읽기 전용 파일입니다. 바꾸려면 파일의 읽기 전용 속성을 해제하거나 쓰기 권한을 주세요.");
    EXPECT_EQ(test::ReadBytes(CataloguePath(Folder())), before);
    EXPECT_TRUE(fs::exists(Folder() / "f1.bmp"));
    EXPECT_TRUE(fs::exists(Folder() / "_QV!0376E6E7.bmp"));
    // Neither the catalogue's backup nor the folder for moved pictures may be left behind by a
    // refused operation.
    EXPECT_FALSE(fs::exists(CatalogueBackupPath(Folder())));
    EXPECT_FALSE(fs::exists(Folder() / "Backup"));
  }
}

}  // namespace
}  // namespace rf
