#include "cli/console_output.h"

#include "platform/win32/windows_headers.h"
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/text.h"

namespace rf::cli {

namespace {

// Pieces small enough for any console's buffer.
constexpr std::size_t kPiece = 8192;

HANDLE ConsoleOf(std::FILE* stream) {
  const int descriptor = _fileno(stream);
  if (descriptor < 0) return nullptr;
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
  DWORD mode = 0;
  // Only a console has a console mode: a file, a pipe or the null device has none.
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !::GetConsoleMode(handle, &mode)) return nullptr;
  return handle;
}

// False when the console took none of it.
bool WriteToConsole(HANDLE console, std::u16string_view text) {
  bool any = text.empty();
  while (!text.empty()) {
    const std::size_t piece = std::min(text.size(), kPiece);
    DWORD written = 0;
    if (!::WriteConsoleW(console, text.data(), static_cast<DWORD>(piece), &written, nullptr) || written == 0) break;
    any = true;
    text.remove_prefix(std::min<std::size_t>(written, piece));
  }
  return any;
}

// The code page that Windows' own tools write a file or a pipe in, and that `type` and `more`
// read it in: the console's output code page when the program has a console, else the system's
// ANSI code page (949 on a Korean system).
// Without a console the console's code page is not the user's: Wine answers that of the Unix
// locale (UTF-8).
UINT RedirectedCodePage() {
  const UINT console = ::GetConsoleWindow() != nullptr ? ::GetConsoleOutputCP() : 0;
  return console != 0 ? console : ::GetACP();
}

// What the code page cannot hold becomes its default character ("?").
std::string InCodePage(std::u16string_view text, UINT codePage) {
  if (text.empty() || codePage == CP_UTF8) return Utf16ToUtf8(text);
  const std::wstring wide(text.begin(), text.end());
  const int length = static_cast<int>(wide.size());
  const int bytes = ::WideCharToMultiByte(codePage, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return Utf16ToUtf8(text);  // a code page the system cannot convert to
  std::string converted(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(codePage, 0, wide.data(), length, converted.data(), bytes, nullptr, nullptr);
  return converted;
}

}  // namespace

std::error_code Print(std::FILE* stream, std::string_view utf8) {
  const std::u16string text = Utf8ToUtf16(utf8);
  const HANDLE console = ConsoleOf(stream);
  if (console != nullptr) {
    std::fflush(stream);  // what the stream still holds comes first
    if (WriteToConsole(console, text)) return {};
  }
  const std::string bytes = InCodePage(text, RedirectedCodePage());
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size()) return {};
  return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

}  // namespace rf::cli
