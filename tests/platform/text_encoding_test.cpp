/*
 * Feeds short byte strings to DecodeText and WholeUtf8Prefix and compares the results with tables.
 * DecodeText gives the encoding, the number of bytes before the text and the text itself, or
 * nothing when the bytes are no text. WholeUtf8Prefix gives the number of leading bytes that can
 * be decoded before a sequence still waiting for its end.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "support/files.h"

namespace rf {
namespace {

TEST(DecodeText, TellsTheEncodingFromTheMarkTheZeroBytesOrTheContent) {
  struct Case {
    const char* what;
    std::string bytes;
    TextEncoding encoding;
    // Counts all that is skipped before the text, stray bytes included: EF BB BF, FF FE and 20
    // make 3 + 2 + 1 = 6.
    std::size_t markLength;
    std::u16string text;
  };
  // One bad sequence sends the whole input to the code page: ED A0 80 would be the surrogate
  // U+D800, and F4 90 80 80 would be U+110000. Plain ASCII counts as Ansi too, though it is also
  // valid UTF-8. In the case of units that end in a zero byte, a reading shifted by one would pair
  // AC 00, AC 00 and AC 63, which looks partly Latin, yet the mark length must stay 2.
  const Case cases[] = {
      {"UTF-16LE mark", test::Utf16Le(u"가a"), TextEncoding::Utf16Le, 2, u"가a"},
      {"UTF-16BE mark", test::Utf16Be(u"가a"), TextEncoding::Utf16Be, 2, u"가a"},
      {"UTF-8 mark",
       "\xEF\xBB\xBF"
       "a",
       TextEncoding::Utf8, 3, u"a"},
      {"UTF-16LE of markup", test::Utf16Le(u"<images>", false), TextEncoding::Utf16Le, 0, u"<images>"},
      {"UTF-16BE of markup", test::Utf16Be(u"<images>", false), TextEncoding::Utf16Be, 0, u"<images>"},
      // Three of four units with a zero high byte: still UTF-16.
      {"UTF-16LE, mostly Latin", test::Utf16Le(u"ab나c", false), TextEncoding::Utf16Le, 0, u"ab나c"},
      {"UTF-8 of Korean", "\xEA\xB0\x80 a", TextEncoding::Utf8, 0, u"가 a"},
      {"UTF-8 beyond the BMP", "\xF0\x9F\x98\x80", TextEncoding::Utf8, 0, u"\U0001F600"},
      {"plain ASCII", "abc", TextEncoding::Ansi, 0, u"abc"},
      {"code page 949", "\xB0\xA1\xB3\xAA", TextEncoding::Ansi, 0, u"가나"},
      {"a UTF-8 surrogate", "\xED\xA0\x80", TextEncoding::Ansi, 0, AnsiToUtf16("\xED\xA0\x80")},
      {"UTF-8 beyond U+10FFFF", "\xF4\x90\x80\x80", TextEncoding::Ansi, 0, AnsiToUtf16("\xF4\x90\x80\x80")},
      {"a UTF-8 sequence cut off", "a\xEA\xB0", TextEncoding::Ansi, 0, AnsiToUtf16("a\xEA\xB0")},
      {"FF not followed by FE", "\xFF\x41", TextEncoding::Ansi, 0, AnsiToUtf16("\xFF\x41")},
      {"nothing", "", TextEncoding::Ansi, 0, u""},
      {"an odd last byte of UTF-16", test::Utf16Le(u"ab") + "c", TextEncoding::Utf16Le, 2, u"ab"},
      // A mark out of place.
      {"a stray byte after FF FE", "\xFF\xFE\x41" + test::Utf16Le(u"<images>", false), TextEncoding::Utf16Le, 3, u"<images>"},
      {"a stray byte after FE FF", "\xFE\xFF\x41" + test::Utf16Be(u"<images>", false), TextEncoding::Utf16Be, 3, u"<images>"},
      {"FF FE before UTF-16BE: no stray byte", "\xFF\xFE" + test::Utf16Be(u"<images>", false), TextEncoding::Utf16Le, 2,
       u"\u3C00\u6900\u6D00\u6100\u6700\u6500\u7300\u3E00"},
      {"units that end in a zero byte", test::Utf16Le(u"가가가") + "c", TextEncoding::Utf16Le, 2, u"가가가"},
      {"EF BB BF before FF FE", "\xEF\xBB\xBF" + test::Utf16Le(u"<images>가"), TextEncoding::Utf16Le, 5, u"<images>가"},
      {"EF BB BF before UTF-16BE", "\xEF\xBB\xBF" + test::Utf16Be(u"<images>", false), TextEncoding::Utf16Be, 3, u"<images>"},
      {"EF BB BF before UTF-16LE and a stray byte", "\xEF\xBB\xBF\xFF\xFE\x20" + test::Utf16Le(u"<images>", false),
       TextEncoding::Utf16Le, 6, u"<images>"},
  };
  for (const auto& c : cases) {
    const auto decoded = DecodeText(c.bytes);
    // Stops here on failure, as the lines below dereference the result.
    ASSERT_TRUE(decoded) << c.what;
    EXPECT_EQ(decoded->encoding, c.encoding) << c.what;
    EXPECT_EQ(decoded->markLength, c.markLength) << c.what;
    EXPECT_EQ(decoded->text, c.text) << c.what;
  }
}

TEST(DecodeText, AFileThatBeginsWithAZeroByteAndIsNoUtf16IsNoText) {
  // In little-endian order U+AC00 begins with its zero byte, 00 AC, but no unit here has a zero
  // high byte. In the last input one unit of four has one, too few, while three of four are enough
  // in the test above.
  for (const std::string& bytes : {std::string("\0abc", 4), std::string(1, '\0'), test::Utf16Le(u"가나", false),
                                   std::string("\0\0\0\0", 4), test::Utf16Be(u"a가가가", false)}) {
    EXPECT_FALSE(DecodeText(bytes)) << bytes.size();
  }
}

TEST(WholeUtf8Prefix, LeavesOnlyASequenceCutOffAtTheEnd) {
  struct Case {
    std::string bytes;
    std::size_t whole;
  };
  // The lead byte tells the length: EA promises three bytes, so after "a" both EA and EA B0 are
  // held back and 1 is left, while the third byte makes all 4 whole.
  const Case cases[] = {
      {"abc", 3},
      {"a\xEA", 1},
      {"a\xEA\xB0", 1},
      {"a\xEA\xB0\x80", 4},
      {"\xF0\x9F\x98", 0},
      {"\xF0\x9F\x98\x80", 4},
      {"a\x80\x80\x80", 4},  // no lead within reach: nothing to wait for
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(WholeUtf8Prefix(c.bytes), c.whole) << c.bytes;
}

}  // namespace
}  // namespace rf
