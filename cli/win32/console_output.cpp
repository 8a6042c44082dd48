#include "cli/console_output.h"

#include "platform/win32/windows_headers.h"
#include <io.h>

#include <algorithm>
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

}  // namespace

void Print(std::FILE* stream, std::string_view utf8) {
  const HANDLE console = ConsoleOf(stream);
  if (console != nullptr) {
    std::fflush(stream);  // what the stream still holds comes first
    const std::u16string text = Utf8ToUtf16(utf8);
    if (WriteToConsole(console, text)) return;
  }
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
}

}  // namespace rf::cli
