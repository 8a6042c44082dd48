#include "subset/subset_file.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace rf {
namespace {

class SubsetFileTest : public ::testing::Test {
 protected:
  std::optional<std::u16string> Read(const std::string& bytes, bool answer = true) {
    test::WriteBytes(dir.path() / "subset.txt", bytes);
    asked = 0;
    return ReadSubsetFile(dir.path() / "subset.txt", [&] {
      ++asked;
      return answer;
    });
  }
  test::TempDir dir;
  int asked = 0;
};

TEST_F(SubsetFileTest, Utf16AndAnsiFilesGiveTheSameCharacters) {
  EXPECT_EQ(Read(test::Utf16Le(u"가나다\r\nabc \r\n\t ")), u"가나다\r\nabc");
  EXPECT_EQ(Read(Utf16ToAnsi(u"가나다\r\nabc \r\n\t ")), u"가나다\r\nabc");
}

TEST_F(SubsetFileTest, SomeFilesGiveNothing) {
  EXPECT_FALSE(Read("\xFF\xFE"));
  EXPECT_FALSE(Read(std::string("\0abc", 4)));
  EXPECT_FALSE(Read(""));
  EXPECT_EQ(Read("  \r\n"), u"");  // only blanks: an empty text
  EXPECT_FALSE(ReadSubsetFile(dir.path() / "missing.txt", [] { return true; }));
}

TEST_F(SubsetFileTest, MoreThan8192UnitsAsksFirst) {
  EXPECT_EQ(Read(test::Utf16Le(std::u16string(8192, u'가')))->size(), 8192u);
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(Read(test::Utf16Le(std::u16string(8193, u'가')), false));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Read(test::Utf16Le(std::u16string(8193, u'가')), true)->size(), 8193u);
  EXPECT_FALSE(Read(std::string(8193, 'a'), false));  // bytes for an ANSI file
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Read(std::string(8192, 'a'))->size(), 8192u);
}

}  // namespace
}  // namespace rf
