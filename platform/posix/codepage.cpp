#include "platform/codepage.h"

#include <cerrno>
#include <vector>

#include "platform/posix/iconv_handle.h"
#include "platform/text.h"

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
  cd.Reset();
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    const std::size_t rc = iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer.data(), static_cast<std::size_t>(outPtr - buffer.data()));
    if (rc != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL (a truncated sequence at the end): replace and go on after it.
    const std::size_t skip = std::min(badWidth, inLeft);
    onBad(out);
    inPtr += skip;
    inLeft -= skip;
    cd.Reset();
  }
}

}  // namespace

std::u16string AnsiToUtf16(std::string_view bytes) {
  static thread_local const IconvHandle decoder("UTF-16LE", kAnsiCodePage);
  if (!decoder.valid()) return {};
  std::string utf16le;
  Convert(decoder, bytes, 1, utf16le, [](std::string& out) { out.append("\xFD\xFF", 2); });
  return Utf16FromLeBytes(utf16le);
}

std::optional<std::u16string> AnsiToUtf16Strict(std::string_view bytes) {
  static thread_local const IconvHandle decoder("UTF-16LE", kAnsiCodePage);
  if (!decoder.valid()) return std::nullopt;
  std::string utf16le;
  bool whole = true;
  Convert(decoder, bytes, 1, utf16le, [&whole](std::string&) { whole = false; });
  if (!whole) return std::nullopt;
  return Utf16FromLeBytes(utf16le);
}

std::string Utf16ToAnsi(std::u16string_view text, bool* usedDefaultChar) {
  static thread_local const IconvHandle encoder(kAnsiCodePage, "UTF-16LE");
  if (usedDefaultChar != nullptr) *usedDefaultChar = false;
  if (!encoder.valid()) return {};
  std::string ansi;
  std::string bytes;
  AppendUtf16Le(bytes, text);
  Convert(encoder, bytes, 2, ansi, [usedDefaultChar](std::string& out) {
    out.push_back('?');
    if (usedDefaultChar != nullptr) *usedDefaultChar = true;
  });
  return ansi;
}

}  // namespace rf
