// The arguments come as UTF-16 and become UTF-8, as everywhere else in the program. The output is
// written from UTF-8: a console gets it as wide characters, so its code page is left as the user
// has it, and a file or a pipe in the code page of Windows' tools (cli/win32/console_output.cpp).
#include <fcntl.h>
#include <io.h>
#include "platform/win32/windows_headers.h"

#include "cli/run_program.h"
#include "platform/text.h"

int wmain(int argc, wchar_t* argv[]) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    const std::wstring_view argument(argv[i]);
    arguments.push_back(rf::Utf16ToUtf8(std::u16string(argument.begin(), argument.end())));
  }
  // --subset - reads a file's bytes as they are, a UTF-16 file's line ends among them.
  ::_setmode(::_fileno(stdin), _O_BINARY);
  return rf::cli::RunProgram(arguments);
}
