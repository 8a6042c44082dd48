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

bool IsUtf16(TextEncoding encoding) { return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be; }

// Text in the code page or in UTF-8 holds no zero bytes; UTF-16 of Latin letters, digits and
// markup holds one in every unit, always on the same side: UTF-16LE when at least three quarters
// of the units have a zero second byte and none a zero first byte, UTF-16BE the other way round.
std::optional<TextEncoding> ZeroByteSide(std::string_view head) {
  const std::size_t units = head.size() / 2;
  std::size_t zeroFirst = 0;
  std::size_t zeroSecond = 0;
  for (std::size_t i = 0; i < units; ++i) {
    if (ByteAt(head, 2 * i) == 0) ++zeroFirst;
    if (ByteAt(head, 2 * i + 1) == 0) ++zeroSecond;
  }
  if (units > 0 && zeroFirst == 0 && 4 * zeroSecond >= 3 * units) return TextEncoding::Utf16Le;
  if (units > 0 && zeroSecond == 0 && 4 * zeroFirst >= 3 * units) return TextEncoding::Utf16Be;
  return std::nullopt;
}

// Whether at least three quarters of the UTF-16 units of `head`, in this byte order, are ASCII
// characters other than U+0000.
bool MostlyAscii(std::string_view head, TextEncoding encoding) {
  const std::size_t units = head.size() / 2;
  const bool le = encoding == TextEncoding::Utf16Le;
  std::size_t ascii = 0;
  for (std::size_t i = 0; i < units; ++i) {
    const unsigned char low = ByteAt(head, 2 * i + (le ? 0 : 1));
    const unsigned char high = ByteAt(head, 2 * i + (le ? 1 : 0));
    if (high == 0 && low != 0 && low < 0x80) ++ascii;
  }
  return units > 0 && 4 * ascii >= 3 * units;
}

}  // namespace

std::optional<TextStart> TextStartOf(std::string_view head) {
  head = head.substr(0, kTextHeadBytes);
  const bool le = head.size() >= 2 && ByteAt(head, 0) == 0xFF && ByteAt(head, 1) == 0xFE;
  const bool be = head.size() >= 2 && ByteAt(head, 0) == 0xFE && ByteAt(head, 1) == 0xFF;
  if (le) return TextStart{TextEncoding::Utf16Le, 2};
  if (be) return TextStart{TextEncoding::Utf16Be, 2};
  if (head.size() >= 3 && ByteAt(head, 0) == 0xEF && ByteAt(head, 1) == 0xBB && ByteAt(head, 2) == 0xBF) {
    // A UTF-8 mark put before UTF-16 text (by an editor that added its own): the UTF-16, with
    // or without its mark, is what the file holds. UTF-8 text has no zero byte to be taken so.
    if (const std::optional<TextStart> inner = TextStartOf(head.substr(3)); inner && IsUtf16(inner->encoding)) {
      return TextStart{inner->encoding, 3 + inner->markLength};
    }
    return TextStart{TextEncoding::Utf8, 3};
  }
  if (const std::optional<TextEncoding> side = ZeroByteSide(head)) return TextStart{*side, 0};
  return std::nullopt;
}

std::optional<TextStart> FileTextStart(std::string_view bytes) {
  if (std::optional<TextStart> start = TextStartOf(bytes.substr(0, kTextHeadBytes))) {
    // One stray byte after the mark (a file cut and patched, a damaged sector) leaves an odd
    // number of bytes and puts the zero bytes of the markup on the other side of each unit. Text
    // that reads as ASCII once that byte is skipped is taken from after it. An even number of
    // bytes so is text in the other byte order behind a wrong mark, which skipping a byte would
    // read right only where it is ASCII: it is left as it is (and reads as no text of either).
    // UTF-16 whose units merely end in a zero byte (U+AC00 "가" and its like) reads as no ASCII
    // so, and keeps its mark as it is.
    const std::string_view text = bytes.substr(start->markLength);
    if (IsUtf16(start->encoding) && text.size() % 2 == 1) {
      const TextEncoding other = start->encoding == TextEncoding::Utf16Le ? TextEncoding::Utf16Be : TextEncoding::Utf16Le;
      if (ZeroByteSide(text.substr(0, kTextHeadBytes)) == other && MostlyAscii(text.substr(1, kTextHeadBytes), start->encoding)) {
        ++start->markLength;
      }
    }
    return start;
  }
  if (!bytes.empty() && bytes[0] == '\0') return std::nullopt;
  Utf8Check check;
  check.Feed(bytes);
  return TextStart{check.IsUtf8Text() ? TextEncoding::Utf8 : TextEncoding::Ansi, 0};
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
  const std::optional<TextStart> start = FileTextStart(bytes);
  if (!start) return std::nullopt;
  return DecodedText{start->encoding, start->markLength, DecodeAs(start->encoding, bytes.substr(start->markLength))};
}

}  // namespace rf
