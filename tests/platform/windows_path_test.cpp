// The extended-length form that takes a Windows path past MAX_PATH: the system no longer tidies
// such a path, so the form must be exactly the path the system would have made of it.
#include "platform/windows_path.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text.h"

namespace rf {
namespace {

TEST(ExtendedLengthPath, IsThePathTheSystemWouldHaveTidied) {
  struct Case {
    std::u16string_view path;
    std::u16string_view extended;
  };
  const Case cases[] = {
      {u"C:\\Users\\a\\emoticons_u.sm", u"\\\\?\\C:\\Users\\a\\emoticons_u.sm"},
      {u"c:/Users/a/", u"\\\\?\\c:\\Users\\a"},
      {u"C:\\a\\\\b\\.\\c", u"\\\\?\\C:\\a\\b\\c"},
      {u"C:\\a\\b\\..\\c", u"\\\\?\\C:\\a\\c"},
      {u"C:\\..\\..\\a", u"\\\\?\\C:\\a"},  // never above the drive
      {u"C:\\", u"\\\\?\\C:\\"},
      {u"\\\\server\\share\\a\\b", u"\\\\?\\UNC\\server\\share\\a\\b"},
      {u"//server/share/a/../b", u"\\\\?\\UNC\\server\\share\\b"},
      {u"\\\\server\\share\\..\\..\\b", u"\\\\?\\UNC\\server\\share\\b"},  // never above the share
      {u"\\\\server\\share", u"\\\\?\\UNC\\server\\share\\"},
      // Already in the form, a device, or not a full path: as they are.
      {u"\\\\?\\C:\\a\\..\\b", u"\\\\?\\C:\\a\\..\\b"},
      {u"\\\\.\\pipe\\x", u"\\\\.\\pipe\\x"},
      {u"a\\b", u"a\\b"},
      {u"\\a\\b", u"\\a\\b"},
      {u"\\\\server", u"\\\\server"},
      {u"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtendedLengthPath(c.path), c.extended) << Utf16ToUtf8(c.path);
}

TEST(ExtendedLengthPath, KeepsEveryUnitOfALongKoreanPath) {
  std::u16string path = u"C:\\Users\\사용자";
  std::u16string expected = u"\\\\?\\C:\\Users\\사용자";
  for (int i = 0; i < 5; ++i) {
    const std::u16string folder = u"\\" + std::u16string(58, static_cast<char16_t>(u'가' + i)) + u" 폴더";
    path += folder;
    expected += folder;
  }
  path += u"\\_QV!ABCDEF0123.bmp";
  expected += u"\\_QV!ABCDEF0123.bmp";
  ASSERT_GT(path.size(), 300u);
  EXPECT_EQ(ExtendedLengthPath(path), expected);
}

}  // namespace
}  // namespace rf
