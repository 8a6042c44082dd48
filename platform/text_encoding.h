#pragma once
// How the text files that users and other programs save are encoded: UTF-16 in either byte
// order, with or without its mark; UTF-8, with or without its mark; else the ANSI code page.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rf {

enum class TextEncoding { Ansi = 0, Utf8 = 1, Utf16Le = 2, Utf16Be = 3 };

// The first bytes looked at for the zero bytes of UTF-16 without a mark.
inline constexpr std::size_t kTextHeadBytes = 64;

// What the start of a file says: its encoding and how many bytes of mark precede the text.
struct TextStart {
  TextEncoding encoding;
  std::size_t markLength;
};

// The encoding that the first bytes of a file settle (give at least kTextHeadBytes of them, or
// the whole file): a byte-order mark (FF FE, FE FF, EF BB BF), or UTF-16 without a mark, told by
// zero bytes on one side of at least three quarters of its units and on no unit's other side. Nothing
// when only the whole content can tell (UTF-8 or the code page).
// A UTF-8 mark before UTF-16 text (with or without its own mark) is taken for what it is: part of
// the UTF-16's mark (markLength 3 + that of the UTF-16).
std::optional<TextStart> TextStartOf(std::string_view head);

// What the whole of a file's bytes says: TextStartOf's encoding; without one, text that is
// UTF-8 and not plain ASCII is UTF-8 (Korean in code page 949 is practically never valid UTF-8),
// anything else the code page. Nothing when the file is no text: it begins with a zero byte
// and is no UTF-16 that can be told. One stray byte after a UTF-16 mark, which only the whole
// file tells (its odd length), is part of the mark: the UTF-16 units begin after it when they
// read as ASCII markup from there and their zero bytes fall on the wrong side otherwise.
std::optional<TextStart> FileTextStart(std::string_view bytes);

// Tells, fed the bytes of a file in pieces, whether they are UTF-8 and not plain ASCII.
class Utf8Check {
 public:
  void Feed(std::string_view bytes);
  // False as soon as a byte cannot be UTF-8; a sequence cut off at the end is judged by Finish.
  bool StillValid() const { return valid_; }
  // Whether all the bytes fed are UTF-8, holding at least one character beyond ASCII.
  bool IsUtf8Text() const { return valid_ && pending_ == 0 && beyondAscii_; }

 private:
  bool valid_ = true;
  bool beyondAscii_ = false;
  int pending_ = 0;  // continuation bytes still due
  char32_t code_ = 0;
  char32_t minimum_ = 0;
};

// The number of leading bytes of `bytes` that hold whole UTF-8 sequences: a sequence begun in
// the last three bytes and not yet complete is left for the next piece.
std::size_t WholeUtf8Prefix(std::string_view bytes);

struct DecodedText {
  TextEncoding encoding;
  std::size_t markLength;
  std::u16string text;
};

// A whole file's text, in the encoding that FileTextStart tells; nothing when the file is no
// text. An odd last byte of UTF-16 is dropped; a byte sequence that the code page does not define
// becomes U+FFFD (AnsiToUtf16).
std::optional<DecodedText> DecodeText(std::string_view bytes);

// The UTF-16 text of `bytes` (a text without its mark) in a known encoding.
std::u16string DecodeAs(TextEncoding encoding, std::string_view bytes);

}  // namespace rf
