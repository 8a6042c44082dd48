// The catalogue while another program (a running messenger) holds it open, in each share mode
// that program may choose: rewritten where it is when that program lets others write it, else
// left as it was and told as in use. The holder is a process of its own, as the messenger is.
#include "platform/win32/windows_headers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue_backups.h"
#include "catalogue/catalogue_file.h"
#include "platform/file_problem.h"
#include "platform/folder_files.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// A process that holds `file` open for reading and writing with `share` until it is released.
class HeldFile {
 public:
  HeldFile(const fs::path& file, DWORD share) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE childInput = nullptr;
    HANDLE childOutput = nullptr;
    if (!CreatePipe(&childInput, &input_, &inherited, 0) || !CreatePipe(&output_, &childOutput, &inherited, 0)) return;
    SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childInput;
    startup.hStdOutput = childOutput;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::wstring command = L"\"" + (fs::path(RUNEFACE_BIN_DIR) / "hold-file.exe").wstring() + L"\" \"" + file.wstring() + L"\" " +
                           std::to_wstring(share);
    PROCESS_INFORMATION process{};
    const bool started =
        CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process) != 0;
    CloseHandle(childInput);
    CloseHandle(childOutput);
    if (!started) return;
    CloseHandle(process.hThread);
    process_ = process.hProcess;
    // Its answer comes once the file is open (or could not be): nothing is timed.
    std::string said;
    char c = 0;
    DWORD got = 0;
    while (said.size() < 16 && ReadFile(output_, &c, 1, &got, nullptr) && got == 1 && c != '\n') said += c;
    held_ = said == "held";
  }
  ~HeldFile() { Release(); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  bool held() const { return held_; }

  // Ends its input; it closes the file and ends.
  void Release() {
    if (input_ != nullptr) CloseHandle(input_);
    input_ = nullptr;
    if (process_ != nullptr) {
      WaitForSingleObject(process_, 120000);
      CloseHandle(process_);
    }
    process_ = nullptr;
    if (output_ != nullptr) CloseHandle(output_);
    output_ = nullptr;
  }

 private:
  HANDLE input_ = nullptr;
  HANDLE output_ = nullptr;
  HANDLE process_ = nullptr;
  bool held_ = false;
};

std::vector<std::string> TemporaryFilesIn(const fs::path& folder) {
  std::vector<std::string> temporary;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp-") != std::string::npos) temporary.push_back(name);
  }
  return temporary;
}

struct Sharing {
  const char* name;
  DWORD share;
};

TEST(HeldCatalogue, IsRewrittenWhereItIsWhenItsHolderLetsOthersWriteIt) {
  for (const Sharing sharing : {Sharing{"read and write", FILE_SHARE_READ | FILE_SHARE_WRITE},
                                Sharing{"read, write and delete", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE}}) {
    SCOPED_TRACE(sharing.name);
    const test::TempDir dir;
    const fs::path catalogue = dir.path() / "emoticons_u.sm";
    test::WriteBytes(catalogue, "the catalogue as it was, longer than the new one");
    HeldFile holder(catalogue, sharing.share);
    ASSERT_TRUE(holder.held());
    EXPECT_FALSE(CheckReplaceableFile(catalogue));
    const CatalogueWriteResult written = WriteCatalogueFile(dir.path(), "the new catalogue");
    EXPECT_TRUE(written) << written.error.message();
    EXPECT_FALSE(written.backupFailure);
    holder.Release();
    EXPECT_EQ(test::ReadBytes(catalogue), "the new catalogue");
    EXPECT_EQ(test::ReadBytes(CatalogueBackupPath(dir.path())), "the catalogue as it was, longer than the new one");
    EXPECT_TRUE(TemporaryFilesIn(dir.path()).empty());
  }
}

TEST(HeldCatalogue, StaysAsItWasAndIsToldAsInUseWhenItsHolderLetsNobodyWriteIt) {
  struct Case {
    const char* name;
    DWORD share;
    std::error_code before;  // what the check before the operation tells
  };
  for (const Case sharing : {Case{"read only", FILE_SHARE_READ, {}}, Case{"none", 0, make_error_code(FileProblem::kInUse)}}) {
    SCOPED_TRACE(sharing.name);
    const test::TempDir dir;
    const fs::path catalogue = dir.path() / "emoticons_u.sm";
    test::WriteBytes(catalogue, "the catalogue as it was");
    HeldFile holder(catalogue, sharing.share);
    ASSERT_TRUE(holder.held());
    // A file that cannot even be read is told before anything is drawn.
    EXPECT_EQ(CheckReplaceableFile(catalogue), sharing.before);
    EXPECT_EQ(WriteCatalogueFile(dir.path(), "the new catalogue").error, FileProblem::kInUse);
    holder.Release();
    EXPECT_EQ(test::ReadBytes(catalogue), "the catalogue as it was");
    EXPECT_TRUE(TemporaryFilesIn(dir.path()).empty());
  }
}

}  // namespace
}  // namespace rf
