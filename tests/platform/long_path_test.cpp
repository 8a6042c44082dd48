// Folders past MAX_PATH on Windows: a long path reaches the system in its extended-length form
// (Wine takes long paths either way, so the form itself is checked), and every helper that the
// program opens, lists or changes files with works in a Korean folder of over 300 units.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "catalogue/catalogue_backups.h"
#include "catalogue/catalogue_file.h"
#include "platform/entry_status.h"
#include "platform/folder_files.h"
#include "platform/folder_lock.h"
#include "platform/read_file.h"
#include "platform/text.h"
#include "platform/win32/system_path.h"
#include "support/temp_dir.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// A Korean folder of over 300 units under `base`, made one level at a time.
fs::path MakeLongKoreanFolder(const fs::path& base) {
  fs::path folder = base;
  for (int i = 0; i < 5; ++i) {
    folder /= Utf16ToPath(std::u16string(58, static_cast<char16_t>(u'가' + i)) + u" 폴더");
    EXPECT_TRUE(EnsureRealFolder(folder));
  }
  return folder;
}

TEST(LongPaths, ReachTheSystemInTheExtendedLengthFormOnlyWhenLong) {
  EXPECT_EQ(win32::SystemPath(L"C:\\Users\\a\\emoticons_u.sm"), L"C:\\Users\\a\\emoticons_u.sm");
  const std::wstring tail = L"\\" + std::wstring(120, L'가') + L"\\" + std::wstring(120, L'나') + L"\\x.bmp";
  EXPECT_EQ(win32::SystemPath(L"C:\\Users" + tail), L"\\\\?\\C:\\Users" + tail);
  EXPECT_EQ(win32::SystemPath(L"C:/Users/./b/.." + tail), L"\\\\?\\C:\\Users" + tail) << "tidied as the system would";
  // A relative path is made full from the current folder first.
  const std::wstring relative = win32::SystemPath(tail.substr(1));
  EXPECT_EQ(relative.rfind(L"\\\\?\\", 0), 0u);
  EXPECT_TRUE(relative.ends_with(tail));
}

TEST(LongPaths, EveryFileHelperWorksInAKoreanFolderOfOver300Units) {
  const test::TempDir dir;
  const fs::path folder = MakeLongKoreanFolder(dir.path());
  ASSERT_GT(PathToUtf16(folder).size(), 300u);

  const fs::path picture = folder / "_QV!0123456789AB.bmp";
  ASSERT_TRUE(CreateNewFile(picture, "picture"));
  std::error_code ec;
  EXPECT_TRUE(fs::is_regular_file(EntryStatus(picture, ec))) << ec.message();
  EXPECT_TRUE(fs::is_directory(TargetStatus(folder, ec))) << ec.message();
  EXPECT_EQ(EntrySize(picture, ec), 7u);
  const auto written = EntryWriteTime(picture, ec);
  EXPECT_FALSE(ec);
  EXPECT_LT(std::chrono::abs(std::chrono::file_clock::to_sys(written) - std::chrono::system_clock::now()),
            std::chrono::hours(24));
  EXPECT_FALSE(fs::exists(EntryStatus(folder / "missing", ec)));
  EXPECT_FALSE(CreateFolder(folder, ec)) << "there already";
  EXPECT_FALSE(ec);
  EXPECT_TRUE(CreateFolder(folder / "Backup", ec));

  std::string bytes;
  EXPECT_FALSE(ReadRegularFile(picture, LastLink::Refuse, 100, bytes));
  EXPECT_EQ(bytes, "picture");
  EXPECT_NE(OpenRegularFileToRead(picture), nullptr);
  EXPECT_TRUE(SameFileContents(picture, picture));

  {
    const FolderLock lock(folder, "Runeface.lock", std::chrono::milliseconds(0));
    EXPECT_TRUE(lock.held()) << lock.error().message();
  }
  EXPECT_TRUE(WriteCatalogueFile(folder, "first"));
  EXPECT_TRUE(WriteCatalogueFile(folder, "second"));
  EXPECT_FALSE(ReadRegularFile(CatalogueBackupPath(folder), LastLink::Refuse, 100, bytes));
  EXPECT_EQ(bytes, "first");
  EXPECT_EQ(CheckReplaceableFile(CataloguePath(folder)), std::error_code());
  EXPECT_EQ(CataloguePath(folder).filename(), "emoticons_u.sm");

  ASSERT_TRUE(MoveToFreeName(picture, folder / "Backup" / "_QV!0123456789AB.bmp"));
  ASSERT_TRUE(CopyToNewFile(folder / "Backup" / "_QV!0123456789AB.bmp", picture));
  ASSERT_TRUE(RemoveEntry(folder / "Backup" / "_QV!0123456789AB.bmp"));

  std::vector<std::u16string> names;
  for (const FolderItem& item : ListFolder(folder, ec)) names.push_back(PathToUtf16(item.path.filename()));
  EXPECT_FALSE(ec);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Backup", u"Runeface.lock", u"_QV!0123456789AB.bmp", u"emoticons_u.sm",
                                                u"emoticons_u.sm.bak", u"emoticons_u.sm.bak.list"}));
}

}  // namespace
}  // namespace rf
