#include "cli/console_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>

#include "support/temp_dir.h"

#if defined(_WIN32)
#include "platform/win32/windows_headers.h"
#include <fcntl.h>
#include <io.h>
#endif

namespace rf::cli {
namespace {

// A file or a pipe gets UTF-8 on Linux; on Windows what the system's tools write there, here
// code page 949, the page of the Korean test prefix.
TEST(ConsoleOutput, AStreamThatIsNoConsoleGetsTheTextOfTheSystemsTools) {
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
#if defined(_WIN32)
  EXPECT_EQ(written,
            "\xBB\xE8\xC1\xA6 \xBF\xCF\xB7\xE1\n"
            "catalogue: C:\\\xBB\xE7\xBF\xEB\xC0\xDA\n");
#else
  EXPECT_EQ(written,
            "\xEC\x82\xAD\xEC\xA0\x9C \xEC\x99\x84\xEB\xA3\x8C\n"
            "catalogue: C:\\\xEC\x82\xAC\xEC\x9A\xA9\xEC\x9E\x90\n");
#endif
}

#if defined(_WIN32)
struct HandleCloser {
  void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using Handle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

// Starts runeface-cli.exe with `arguments`, its standard output and error on `output`; none when
// it could not be started.
Handle StartProgram(const std::wstring& arguments, HANDLE output, DWORD flags) {
  const std::wstring program = std::filesystem::path(RUNEFACE_BIN_DIR "/runeface-cli.exe").wstring();
  std::wstring commandLine = L"\"" + program + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = output;
  startup.hStdError = output;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, flags, nullptr, nullptr, &startup,
                        &process)) {
    return Handle();
  }
  ::CloseHandle(process.hThread);
  return Handle(process.hProcess);
}

// The program itself with its standard output in a file and in a pipe, as `> log.txt` and `| more`
// give it in a Korean cmd: read back in code page 949, as `type` and `more` read it, it is the
// text, its line ends those of Windows.
TEST(ConsoleOutput, TheProgramsRedirectedOutputReadsBackInCodePage949) {
  const test::TempDir dir;
  // Runs `faces` with its output on `output`.
  const auto run = [](HANDLE output) { return StartProgram(L"faces", output, CREATE_NO_WINDOW); };
  const auto exitCodeOf = [](const Handle& process) {
    DWORD exitCode = 1;
    if (::WaitForSingleObject(process.get(), 120000) != WAIT_OBJECT_0) return DWORD{2};
    ::GetExitCodeProcess(process.get(), &exitCode);
    return exitCode;
  };
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};

  // > log.txt
  const std::filesystem::path log = dir.path() / "log.txt";
  {
    const Handle file(::CreateFileW(log.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_NE(file.get(), INVALID_HANDLE_VALUE);
    const Handle process = run(file.get());
    ASSERT_TRUE(process);
    EXPECT_EQ(exitCodeOf(process), 0u);
  }
  std::ifstream in(log, std::ios::binary);
  const std::string inFile((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  // | more: read to the end while it writes, then its status.
  std::string inPipe;
  {
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    ASSERT_TRUE(::CreatePipe(&readEnd, &writeEnd, &inherited, 0));
    const Handle reading(readEnd);
    Handle writing(writeEnd);
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    const Handle process = run(writeEnd);
    ASSERT_TRUE(process);
    writing.reset();
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(readEnd, buffer, sizeof(buffer), &read, nullptr) && read > 0) inPipe.append(buffer, read);
    EXPECT_EQ(exitCodeOf(process), 0u);
  }

  for (const std::string& bytes : {inFile, inPipe}) {
    // 굴림 in code page 949, its family after a tab; not the UTF-8 of it.
    EXPECT_TRUE(bytes.starts_with("\xB1\xBC\xB8\xB2\t")) << bytes.substr(0, 16);
    const int length = static_cast<int>(bytes.size());
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    text.resize(
        static_cast<std::size_t>(::MultiByteToWideChar(949, MB_ERR_INVALID_CHARS, bytes.data(), length, text.data(), length)));
    EXPECT_TRUE(text.starts_with(L"굴림\t")) << bytes.substr(0, 16);
    EXPECT_NE(text.find(L"\r\n맑은 고딕\t"), std::wstring::npos);
    EXPECT_NE(text.find(L"\r\n나눔고딕\tNanumGothic\r\n"), std::wstring::npos);
  }
}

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
    return ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                         nullptr);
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
  // Its standard output and error are the console.
  HANDLE output = nullptr;
  ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), console_, ::GetCurrentProcess(), &output, 0, TRUE, DUPLICATE_SAME_ACCESS));
  const COORD start = Cursor();
  const Handle process = StartProgram(L"--version", output, 0);
  ::CloseHandle(output);
  ASSERT_TRUE(process);
  ASSERT_EQ(::WaitForSingleObject(process.get(), 120000), WAIT_OBJECT_0);
  DWORD exitCode = 1;
  ::GetExitCodeProcess(process.get(), &exitCode);
  EXPECT_EQ(exitCode, 0u);
  EXPECT_EQ(Shown(start, 13), L"runeface-cli ");
  EXPECT_EQ(::GetConsoleOutputCP(), 949u);
}
#endif

}  // namespace
}  // namespace rf::cli
