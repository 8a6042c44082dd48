#include "cli/console_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_dir.h"

#if defined(_WIN32)
#include "platform/win32/windows_headers.h"
#include <fcntl.h>
#include <io.h>
#endif

namespace rf::cli {
namespace {

// A file or a pipe gets the bytes as they are: UTF-8.
TEST(ConsoleOutput, AStreamThatIsNoConsoleGetsUtf8) {
  const test::TempDir dir;
  const std::filesystem::path file = dir.path() / "out.txt";
  std::FILE* stream = std::fopen(file.string().c_str(), "wb");
  ASSERT_NE(stream, nullptr);
  Print(stream, "삭제 완료\n");
  Print(stream, "");
  Print(stream, "catalogue: C:\\사용자\n");
  std::fclose(stream);
  std::ifstream in(file, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, "\xEC\x82\xAD\xEC\xA0\x9C \xEC\x99\x84\xEB\xA3\x8C\n"
                     "catalogue: C:\\\xEC\x82\xAC\xEC\x9A\xA9\xEC\x9E\x90\n");
}

#if defined(_WIN32)
// The console of the test, set to code page 949 as on a Korean system. Under Wine a program has a
// console only when it runs on a terminal (ctest runs these once more so, through `script`, and
// requires the console there); without one the tests are skipped.
class ConsoleOfItsOwn : public ::testing::Test {
 protected:
  void SetUp() override {
    console_ = OpenConsole();
    if (console_ == INVALID_HANDLE_VALUE && ::AllocConsole()) {
      allocated_ = true;
      console_ = OpenConsole();
    }
    DWORD mode = 0;
    const bool usable = console_ != INVALID_HANDLE_VALUE && ::GetConsoleMode(console_, &mode) &&
                        (codePageBefore_ = ::GetConsoleOutputCP()) != 0 && ::SetConsoleOutputCP(949);
    // On the terminal a console must be had: there a skip would hide that the tests did not run.
    if (!usable && std::getenv("RUNEFACE_CONSOLE_REQUIRED") != nullptr) FAIL() << "no console on the terminal";
    if (!usable) GTEST_SKIP() << "no console to write to";
  }
  void TearDown() override {
    if (codePageBefore_ != 0) ::SetConsoleOutputCP(codePageBefore_);
    if (console_ != INVALID_HANDLE_VALUE) ::CloseHandle(console_);
    if (allocated_) ::FreeConsole();
  }
  static HANDLE OpenConsole() {
    return ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  }
  COORD Cursor() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ::GetConsoleScreenBufferInfo(console_, &info);
    return info.dwCursorPosition;
  }
  std::wstring Shown(COORD from, DWORD length) const {
    std::wstring shown(length, L'\0');
    DWORD read = 0;
    ::ReadConsoleOutputCharacterW(console_, shown.data(), length, from, &read);
    shown.resize(read);
    return shown;
  }

  HANDLE console_ = INVALID_HANDLE_VALUE;
  bool allocated_ = false;
  UINT codePageBefore_ = 0;
};

TEST_F(ConsoleOfItsOwn, KoreanShowsAsItIsAndTheCodePageStays) {
  // A stream on the console, as the standard output is when nothing redirects it.
  const HANDLE duplicate = [&] {
    HANDLE copy = nullptr;
    ::DuplicateHandle(::GetCurrentProcess(), console_, ::GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS);
    return copy;
  }();
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(duplicate), _O_WRONLY);
  ASSERT_GE(descriptor, 0);
  std::FILE* stream = _fdopen(descriptor, "w");
  ASSERT_NE(stream, nullptr);
  const COORD start = Cursor();
  Print(stream, "삭제 완료\n");
  EXPECT_EQ(Shown(start, 5), L"삭제 완료");
  EXPECT_EQ(Cursor().Y, start.Y + 1);
  EXPECT_EQ(::GetConsoleOutputCP(), 949u);
  std::fclose(stream);
}

// The program itself, in the same console: it leaves the console's code page as it was.
TEST_F(ConsoleOfItsOwn, TheProgramLeavesTheCodePageAsItWas) {
  const std::wstring program = std::filesystem::path(RUNEFACE_BIN_DIR "/runeface-cli.exe").wstring();
  std::wstring commandLine = L"\"" + program + L"\" --version";
  // Its standard output and error are the console.
  HANDLE output = nullptr;
  ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), console_, ::GetCurrentProcess(), &output, 0, TRUE,
                                DUPLICATE_SAME_ACCESS));
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = output;
  startup.hStdError = output;
  PROCESS_INFORMATION process{};
  const COORD start = Cursor();
  const BOOL started =
      ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  ::CloseHandle(output);
  ASSERT_TRUE(started);
  ASSERT_EQ(::WaitForSingleObject(process.hProcess, 120000), WAIT_OBJECT_0);
  DWORD exitCode = 1;
  ::GetExitCodeProcess(process.hProcess, &exitCode);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  EXPECT_EQ(exitCode, 0u);
  EXPECT_EQ(Shown(start, 13), L"runeface-cli ");
  EXPECT_EQ(::GetConsoleOutputCP(), 949u);
}
#endif

}  // namespace
}  // namespace rf::cli
