#include "platform/text_encoding.h"

#include <algorithm>

#include "platform/codepage.h"
#include "platform/text.h"

namespace rf {

namespace {

unsigned char ByteAt(std::string_view bytes, std::size_t i) { return static_cast<unsigned char>(bytes[i]); }

// The length of the UTF-8 sequence that `lead` begins; 1 for ASCII and for a byte that begins none.
int SequenceLength(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

std::optional<TextStart> TextStartOf(std::string_view head) {
  if (head.size() >= 2 && ByteAt(head, 0) == 0xFF && ByteAt(head, 1) == 0xFE) return TextStart{TextEncoding::Utf16Le, 2};
  if (head.size() >= 2 && ByteAt(head, 0) == 0xFE && ByteAt(head, 1) == 0xFF) return TextStart{TextEncoding::Utf16Be, 2};
  if (head.size() >= 3 && ByteAt(head, 0) == 0xEF && ByteAt(head, 1) == 0xBB && ByteAt(head, 2) == 0xBF) {
    return TextStart{TextEncoding::Utf8, 3};
  }
  // Text in the code page or in UTF-8 holds no zero bytes; UTF-16 of Latin letters, digits and
  // markup holds one in every unit, always on the same side.
  const std::size_t units = std::min(head.size(), kTextHeadBytes) / 2;
  std::size_t zeroFirst = 0;
  std::size_t zeroSecond = 0;
  for (std::size_t i = 0; i < units; ++i) {
    if (ByteAt(head, 2 * i) == 0) ++zeroFirst;
    if (ByteAt(head, 2 * i + 1) == 0) ++zeroSecond;
  }
  if (units > 0 && zeroFirst == 0 && 4 * zeroSecond >= 3 * units) return TextStart{TextEncoding::Utf16Le, 0};
  if (units > 0 && zeroSecond == 0 && 4 * zeroFirst >= 3 * units) return TextStart{TextEncoding::Utf16Be, 0};
  return std::nullopt;
}

void Utf8Check::Feed(std::string_view bytes) {
  for (const char c : bytes) {
    if (!valid_) return;
    const auto b = static_cast<unsigned char>(c);
    if (pending_ == 0) {
      if (b < 0x80) continue;
      beyondAscii_ = true;
      pending_ = SequenceLength(b) - 1;
      if (pending_ == 0) {
        valid_ = false;  // a continuation byte without its lead, or no lead byte at all
        return;
      }
      code_ = b & (0x7F >> (pending_ + 1));
      minimum_ = pending_ == 1 ? 0x80 : pending_ == 2 ? 0x800 : 0x10000;
      continue;
    }
    if ((b & 0xC0) != 0x80) {
      valid_ = false;
      return;
    }
    code_ = (code_ << 6) | (b & 0x3F);
    // The same characters that the decoder takes: no overlong form, no surrogate, nothing
    // beyond U+10FFFF.
    if (--pending_ == 0 && (code_ < minimum_ || code_ > 0x10FFFF || (code_ >= 0xD800 && code_ <= 0xDFFF))) valid_ = false;
  }
}

std::size_t WholeUtf8Prefix(std::string_view bytes) {
  for (std::size_t back = 1; back <= std::min<std::size_t>(3, bytes.size()); ++back) {
    const unsigned char b = ByteAt(bytes, bytes.size() - back);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte: its lead is further back
    return SequenceLength(b) > static_cast<int>(back) ? bytes.size() - back : bytes.size();
  }
  return bytes.size();
}

std::u16string DecodeAs(TextEncoding encoding, std::string_view bytes) {
  switch (encoding) {
    case TextEncoding::Utf16Le:
      return Utf16FromLeBytes(bytes);
    case TextEncoding::Utf16Be: {
      std::u16string text(bytes.size() / 2, u'\0');
      for (std::size_t i = 0; i < text.size(); ++i) text[i] = Utf16LeUnit(ByteAt(bytes, 2 * i + 1), ByteAt(bytes, 2 * i));
      return text;
    }
    case TextEncoding::Utf8:
      return Utf8ToUtf16(bytes);
    case TextEncoding::Ansi:
      break;
  }
  return AnsiToUtf16(bytes);
}

std::optional<DecodedText> DecodeText(std::string_view bytes) {
  std::optional<TextStart> start = TextStartOf(bytes.substr(0, kTextHeadBytes));
  if (!start) {
    if (!bytes.empty() && bytes[0] == '\0') return std::nullopt;
    Utf8Check check;
    check.Feed(bytes);
    start = TextStart{check.IsUtf8Text() ? TextEncoding::Utf8 : TextEncoding::Ansi, 0};
  }
  return DecodedText{start->encoding, start->markLength, DecodeAs(start->encoding, bytes.substr(start->markLength))};
}

}  // namespace rf
