#include "platform/text_line_reader.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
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
      {test::Utf16Le(std::u16string(200, u'z') + u"\r\nnext"), 128, {std::u16string(127, u'z'), std::u16string(73, u'z'), u"next"}},
      {test::Utf16Le(u"한글\r\n"), 2, {u"한", u"글", u""}},  // the line end comes alone after a full buffer
      {test::Utf16Le(u"ab") + "c", 128, {u"ab"}},  // an odd last byte is dropped
      {"\xFF\xFE", 128, {}},
      {std::string("\0abc", 4), 128, {}},
      {"\xEF\xBB\xBF" "abc\r\n", 128, {u"abc"}},  // marked UTF-8 is read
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
