/*
 * Converts between code page 949 and UTF-16 through iconv. Both directions run the same loop,
 * Convert, which works on bytes, so UTF-16 text is unpacked to or packed from little-endian byte
 * pairs around it. Each direction keeps one converter per thread, since a converter carries state
 * between calls. Without a converter the result is empty.
 */
#include "platform/codepage.h"

#include <cerrno>
#include <vector>

#include "platform/iconv_handle.h"

namespace rf {

namespace {

constexpr const char* kAnsiCodePage = "CP949";

// Runs one iconv pass over `in`; on a sequence it cannot convert it calls `onBad`, which
// may append a replacement to `out`, and skips `badWidth` input bytes.
template <typename OnBad>
void Convert(const IconvHandle& cd, std::string_view in, std::size_t badWidth, std::string& out, OnBad onBad) {
  std::vector<char> buffer(4096);
  char* inPtr = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  // The converter is reused from call to call, so state left by an earlier text must be cleared
  // first.
  cd.Reset();
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    const std::size_t rc = iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer.data(), static_cast<std::size_t>(outPtr - buffer.data()));
    if (rc != static_cast<std::size_t>(-1)) continue;
    // The buffer is full but iconv has moved inPtr past what it converted, and that output is
    // already appended; the next round goes on from there.
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL (a truncated sequence at the end): replace and go on after it.
    const std::size_t skip = std::min(badWidth, inLeft);
    onBad(out);
    inPtr += skip;
    inLeft -= skip;
    cd.Reset();
  }
}

std::u16string FromUtf16LeBytes(const std::string& bytes) {
  std::u16string text;
  text.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // Without the unsigned casts a byte from 0x80 up could be sign-extended and overwrite the
    // other half of the unit.
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                         (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  }
  return text;
}

std::string ToUtf16LeBytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (const char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

}  // namespace

std::u16string AnsiToUtf16(std::string_view bytes) {
  static thread_local const IconvHandle decoder("UTF-16LE", kAnsiCodePage);
  if (!decoder.valid()) return {};
  std::string utf16le;
  // U+FFFD in little-endian order. Skipping a single byte lets the byte after a bad one be tried
  // afresh as the start of a character.
  Convert(decoder, bytes, 1, utf16le, [](std::string& out) { out.append("\xFD\xFF", 2); });
  return FromUtf16LeBytes(utf16le);
}

std::string Utf16ToAnsi(std::u16string_view text, bool* usedDefaultChar) {
  static thread_local const IconvHandle encoder(kAnsiCodePage, "UTF-16LE");
  if (usedDefaultChar != nullptr) *usedDefaultChar = false;
  if (!encoder.valid()) return {};
  std::string ansi;
  const std::string bytes = ToUtf16LeBytes(text);
  // A skip of two bytes, one UTF-16 unit, keeps the rest of the input aligned.
  Convert(encoder, bytes, 2, ansi, [usedDefaultChar](std::string& out) {
    out.push_back('?');
    if (usedDefaultChar != nullptr) *usedDefaultChar = true;
  });
  return ansi;
}

}  // namespace rf
