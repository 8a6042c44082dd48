// Holds a file open as another program (a running messenger) may: `hold-file PATH SHARE` opens
// PATH for reading and writing with the share mode SHARE (FILE_SHARE_* bits, in decimal), says
// "held" or "failed" on its standard output, and keeps the file open until its standard input
// ends.
#include <windows.h>

#include <cstring>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const DWORD share = static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10));
  const HANDLE file =
      CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  const char* said = file != INVALID_HANDLE_VALUE ? "held\n" : "failed\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), said, static_cast<DWORD>(std::strlen(said)), &written, nullptr);
  char buffer[64];
  DWORD got = 0;
  while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) && got > 0) {
  }
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  return file != INVALID_HANDLE_VALUE ? 0 : 1;
}
