#include "platform/text_line_reader.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/text.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace rf {
namespace {

std::vector<std::u16string> ReadAll(const std::string& bytes, std::size_t capacity) {
  test::TempDir dir;
  const auto file = dir.path() / "lines.txt";
  test::WriteBytes(file, bytes);
  TextLineReader reader;
  std::vector<std::u16string> lines;
  if (!reader.Open(file)) return {u"<not opened>"};
  while (const auto line = reader.ReadLine(capacity)) {
    lines.push_back(*line);
    if (lines.size() > 10000) {  // a reader that never ends is a failure, not a hang
      ADD_FAILURE() << "the reader never ends";
      break;
    }
  }
  return lines;
}

using Lines = std::vector<std::u16string>;

TEST(TextLineReader, ReadsUtf16LittleEndianLines) {
  const std::u16string x511(511, u'x');
  struct Case {
    std::string bytes;
    std::size_t capacity;
    Lines expected;
  };
  const Case cases[] = {
      {test::Utf16Le(u"a\r\nb\r\n"), 128, {u"a", u"b"}},
      {test::Utf16Le(u"a\r\nb"), 128, {u"a", u"b"}},
      {test::Utf16Le(u"a\rb\nc\r\n\r\nd"), 128, {u"a\rb\nc", u"", u"d"}},  // lone CR and LF are text
      // The CR ends the first 1,024-byte block and the LF begins the next.
      {test::Utf16Le(x511 + u"\r\ny"), 600, {x511, u"y"}},
      {test::Utf16Le(std::u16string(200, u'z') + u"\r\nnext"),
       128,
       {std::u16string(127, u'z'), std::u16string(73, u'z'), u"next"}},
      {test::Utf16Le(u"한글\r\n"), 2, {u"한", u"글", u""}},  // the line end comes alone after a full buffer
      {test::Utf16Le(u"ab") + "c", 128, {u"ab"}},            // an odd last byte is dropped
      {"\xFF\xFE", 128, {}},
      {std::string("\0abc", 4), 128, {}},
      {"\xEF\xBB\xBF"
       "abc\r\n",
       128,
       {u"abc"}},  // marked UTF-8 is read
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.bytes, c.capacity), c.expected) << c.bytes;
}

TEST(TextLineReader, ReadsAnsiLinesThroughCodePage949) {
  struct Case {
    std::string bytes;
    std::size_t capacity;
    Lines expected;
  };
  const Case cases[] = {
      {"a\r\nb", 128, {u"a", u"b"}},
      {"a\nb\r", 128, {u"a", u"b\r"}},  // a CR without a LF stays
      {"\r\nb", 128, {u"", u"b"}},
      {"\xC7\xD1\xB1\xDB\r\n", 128, {u"한글"}},
      {"ok\r\n" + std::string(200, 'x') + "\r\nafter\r\n", 128, {u"ok"}},  // a line too long ends the reading
      {std::string(127, 'y') + "\r\n", 128, {std::u16string(127, u'y')}},
      {std::string(128, 'y') + "\r\n", 128, {}},
      {std::string(5000, 'w'), 128, {}},
      {"\xFF\x41", 128, {AnsiToUtf16("\xFF\x41")}},  // FF not followed by FE is ANSI from the start
      {"\xEF\x41\r\n", 128, {AnsiToUtf16("\xEF\x41")}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.bytes, c.capacity), c.expected) << c.bytes;
}

TEST(TextLineReader, ReadsEveryEncodingAsOthersSaveIt) {
  struct Case {
    const char* what;
    std::string bytes;
    Lines expected;
  };
  const Case cases[] = {
      {"UTF-16BE with its mark", test::Utf16Be(u"가a\r\nb"), {u"가a", u"b"}},
      {"UTF-16LE without a mark", test::Utf16Le(u"<images>\r\nab", false), {u"<images>", u"ab"}},
      {"UTF-16BE without a mark", test::Utf16Be(u"<images>\r\nab", false), {u"<images>", u"ab"}},
      {"one unit of UTF-16LE without a mark", test::Utf16Le(u"a", false), {u"a"}},
      {"UTF-8 with its mark", "\xEF\xBB\xBF\xEA\xB0\x80\r\nb", {u"가", u"b"}},
      {"UTF-8 without a mark", "\xEA\xB0\x80\xEB\x82\x98\r\nb", {u"가나", u"b"}},
      {"Korean in code page 949", "\xB0\xA1\xB3\xAA\r\nb", {u"가나", u"b"}},
      {"UTF-8 cut off at the end", "a\r\n\xEA\xB0", {u"a", AnsiToUtf16("\xEA\xB0")}},  // no UTF-8: the code page
      {"an overlong UTF-8 form", "\xC0\xAF\r\n", {AnsiToUtf16("\xC0\xAF")}},
      // Too few zero bytes to tell UTF-16 from a file that is no text.
      {"a zero byte first", std::string("\0abc", 4), {}},
      {"Korean in UTF-16LE without a mark", test::Utf16Le(u"가나", false), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.bytes, 128), c.expected) << c.what;
}

TEST(TextLineReader, FindsTheLineEndsOfEachFile) {
  struct Case {
    const char* what;
    std::string bytes;
    Lines expected;
  };
  const Case cases[] = {
      {"UTF-16 with LF", test::Utf16Le(u"a\nb\n\nc\n"), {u"a", u"b", u"", u"c"}},
      {"UTF-16 with CR", test::Utf16Le(u"a\rb\r\rc"), {u"a", u"b", u"", u"c"}},
      {"UTF-16BE with LF", test::Utf16Be(u"a\nb"), {u"a", u"b"}},
      {"UTF-16 with LF: a CR is text", test::Utf16Le(u"a\rb\nc"), {u"a\rb", u"c"}},
      {"code page with CR", "a\rb\r", {u"a", u"b"}},
      {"code page with LF: a CR is text", "a\rb\nc", {u"a\rb", u"c"}},
      {"UTF-8 with CR", "\xEA\xB0\x80\rb", {u"가", u"b"}},
      // In UTF-8 as in the code page a LF ends a line within a CR LF file, and a lone CR is text.
      {"marked UTF-8 with CR LF",
       "\xEF\xBB\xBF"
       "a\nb\r\nc\rd",
       {u"a", u"b", u"c\rd"}},
      {"no line end", test::Utf16Le(u"abc"), {u"abc"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.bytes, 128), c.expected) << c.what;
}

TEST(TextLineReader, UnicodeLinesAreCutByTheCapacityAndBlocksCutNoCharacter) {
  const std::string x1023(1023, 'x');
  const std::u16string x511(511, u'x');
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t capacity;
    Lines expected;
  };
  const Case cases[] = {
      {"a UTF-8 line of 200 characters",
       std::string(200, 'z') + "\xEA\xB0\x80",
       128,
       {std::u16string(127, u'z'), std::u16string(73, u'z') + u"가"}},
      // The first 1,024-byte block ends one byte into the character.
      {"a UTF-8 character across two blocks", x1023 + "\xEA\xB0\x80\r\ny", 2000, {Utf8ToUtf16(x1023) + u"가", u"y"}},
      {"a UTF-16BE CR LF across two blocks", test::Utf16Be(x511 + u"\r\ny"), 600, {x511, u"y"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.bytes, c.capacity), c.expected) << c.what;
}

TEST(TextLineReader, AnEmptyOrMissingFileDoesNotOpen) {
  test::TempDir dir;
  test::WriteBytes(dir.path() / "empty", "");
  TextLineReader reader;
  EXPECT_FALSE(reader.Open(dir.path() / "empty"));
  EXPECT_FALSE(reader.Open(dir.path() / "missing"));
  EXPECT_FALSE(reader.Open(dir.path()));  // a folder
  EXPECT_FALSE(reader.ReadLine(128));
}

TEST(TextLineReader, BinaryGarbageNeverHangsOrCrashes) {
  std::string garbage;
  std::uint32_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1103515245u + 12345u;
    garbage.push_back(static_cast<char>(state >> 24));
  }
  for (const std::string& prefix : {std::string("\xFF\xFE"), std::string("a"), std::string("\xEF\xBB\xBF")}) {
    const Lines lines = ReadAll(prefix + garbage, 128);
    for (const auto& line : lines) EXPECT_LT(line.size(), 128u);
  }
}

}  // namespace
}  // namespace rf
