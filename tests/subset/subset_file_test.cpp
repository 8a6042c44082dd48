#include "subset/subset_file.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/text.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace rf {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class SubsetFileTest : public ::testing::Test {
 protected:
  std::optional<std::u16string> Read(const std::string& bytes, bool answer = true) {
    test::WriteBytes(dir.path() / "subset.txt", bytes);
    asked = 0;
    auto text = ReadSubsetFile(dir.path() / "subset.txt", [&] {
      ++asked;
      return answer;
    });
    if (!text) return std::nullopt;
    return std::move(*text);
  }
  test::TempDir dir;
  int asked = 0;
};

TEST_F(SubsetFileTest, Utf16AndAnsiFilesGiveTheSameCharacters) {
  // Only the blanks at the end go: the line break between 가나다 and abc stays, while the space, CR
  // LF and tab after abc are cut.
  EXPECT_EQ(Read(test::Utf16Le(u"가나다\r\nabc \r\n\t ")), u"가나다\r\nabc");
  EXPECT_EQ(Read(Utf16ToAnsi(u"가나다\r\nabc \r\n\t ")), u"가나다\r\nabc");
}

TEST_F(SubsetFileTest, ReadsTheFilesAsPeopleSaveThem) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      // Korean in UTF-8 is never read through the code page (가 would be 媛 and a U+FFFD).
      {"UTF-8 without a mark",
       "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4"
       "ABC\n",
       u"가나다ABC"},
      {"UTF-8 with its mark",
       "\xEF\xBB\xBF\xEA\xB0\x80"
       "a\r\n",
       u"가a"},
      {"UTF-8 with its mark, plain ASCII",
       "\xEF\xBB\xBF"
       "abc",
       u"abc"},
      {"UTF-16BE with its mark", test::Utf16Be(u"가나\r\n"), u"가나"},
      {"UTF-16LE without a mark", test::Utf16Le(u"abc d\r\n", false), u"abc d"},
      {"UTF-16BE without a mark", test::Utf16Be(u"abc d\r\n", false), u"abc d"},
      {"code page 949", "\xB0\xA1\xB3\xAA\xB4\xD9", u"가나다"},
      {"zero units at the end, cut off with the blanks", test::Utf16Le(u"ab") + std::string(4, '\0'), u"ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.bytes), c.text) << c.what;
}

TEST_F(SubsetFileTest, AFileThatIsNoTextIsRefusedWithItsName) {
  const fs::path file = dir.path() / "subset.txt";
  struct Case {
    const char* what;
    std::string bytes;
    SubsetFileProblem problem;
  };
  const Case cases[] = {
      {"a zero byte first", std::string("\0\xB0\xA1\xB3\xAA", 5), SubsetFileProblem::NotText},
      {"a zero unit first", test::Utf16Le(u"\0가나"s), SubsetFileProblem::NotText},
      {"a zero unit inside", test::Utf16Be(u"가\0나"s), SubsetFileProblem::NotText},
      {"only a mark", "\xFF\xFE", SubsetFileProblem::NoText},
      {"empty", "", SubsetFileProblem::NoText},
  };
  for (const auto& c : cases) {
    test::WriteBytes(file, c.bytes);
    const auto text = ReadSubsetFile(file, [] { return true; });
    EXPECT_FALSE(text) << c.what;
    EXPECT_EQ(text.error(), c.problem) << c.what;
  }
  EXPECT_EQ(SubsetFileMessage(file, SubsetFileProblem::NotText),
            u"서브셋 파일을 읽을 수 없습니다.\n" + PathToUtf16(file) + u"\n텍스트 파일이 아니거나 지원하지 않는 인코딩입니다.");
  const auto missing = ReadSubsetFile(dir.path() / "missing.txt", [] { return true; });
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.error(), std::errc::no_such_file_or_directory);
  EXPECT_EQ(SubsetFileMessage(dir.path() / "missing.txt", missing.error()),
            u"서브셋 파일을 읽을 수 없습니다.\n" + PathToUtf16(dir.path() / "missing.txt"));
  // As before, an empty file and a large one declined are refused without a word.
  EXPECT_FALSE(SubsetFileMessage(file, SubsetFileProblem::NoText));
  EXPECT_FALSE(SubsetFileMessage(file, SubsetFileProblem::Declined));
}

TEST_F(SubsetFileTest, SomeFilesGiveNothing) {
  EXPECT_FALSE(Read("\xFF\xFE"));
  EXPECT_FALSE(Read(std::string("\0abc", 4)));
  EXPECT_FALSE(Read(""));
  EXPECT_EQ(Read("  \r\n"), u"");  // only blanks: an empty text
  EXPECT_FALSE(ReadSubsetFile(dir.path() / "missing.txt", [] { return true; }));
}

TEST_F(SubsetFileTest, MoreThan8192UnitsAsksFirst) {
  // The limit is inclusive and counts UTF-16 units, not bytes: this file holds 16,386 bytes with
  // its mark, yet nothing is asked.
  EXPECT_EQ(Read(test::Utf16Le(std::u16string(8192, u'가')))->size(), 8192u);
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(Read(test::Utf16Le(std::u16string(8193, u'가')), false));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Read(test::Utf16Le(std::u16string(8193, u'가')), true)->size(), 8193u);
  EXPECT_FALSE(Read(std::string(8193, 'a'), false));  // bytes for an ANSI file
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Read(std::string(8192, 'a'))->size(), 8192u);
  // Units for UTF-8: 8,192 characters of three bytes each ask nothing.
  std::string utf8;
  // This makes 24,576 bytes but only 8,192 units, so a limit on bytes would ask here.
  for (int i = 0; i < 8192; ++i) utf8 += "\xEA\xB0\x80";
  EXPECT_EQ(Read(utf8)->size(), 8192u);
  EXPECT_EQ(asked, 0);
  // One more character gives 8,193 units, which is enough to ask.
  EXPECT_FALSE(Read(utf8 + "\xEA\xB0\x80", false));
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace rf
