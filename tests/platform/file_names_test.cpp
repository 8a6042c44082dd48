#include "platform/file_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/temp_dir.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// A name is found as Windows finds it, without regard to case: the exact spelling where it is
// there, else the first spelling in the order of names (where a system that tells case apart
// holds several), else the name joined to the folder as it is given. One look for several names
// finds each as one look for it alone would.
TEST(FileNames, AreFoundWithoutRegardToCaseTheExactSpellingFirst) {
  struct Case {
    const char* what;
    std::vector<std::string> present;
    std::string found;  // empty: none
  };
  const Case cases[] = {
    {"the exact spelling alone", {"emoticons_u.sm"}, "emoticons_u.sm"},
    {"another spelling alone", {"Emoticons_U.sm"}, "Emoticons_U.sm"},
#if !defined(_WIN32)
    {"the exact spelling among others", {"EMOTICONS_U.SM", "Emoticons_U.sm", "emoticons_u.sm"}, "emoticons_u.sm"},
    {"two other spellings: the first in the order of names", {"Emoticons_U.sm", "EMOTICONS_U.SM"}, "EMOTICONS_U.SM"},
    {"two other spellings, the other way round", {"emoticons_U.sm", "Emoticons_u.SM"}, "Emoticons_u.SM"},
#endif
    {"none", {"emoticons_u.sm.bak", "other"}, ""},
  };
  const std::u16string name = u"emoticons_u.sm";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::TempDir dir;
    for (const std::string& file : c.present) test::WriteBytes(dir.path() / file, file);
    const auto found = FindEntryIgnoringCase(dir.path(), name);
    if (c.found.empty()) {
      EXPECT_FALSE(found);
    } else {
      ASSERT_TRUE(found);
      EXPECT_EQ(found->filename(), c.found);
    }
    const fs::path expected = dir.path() / (c.found.empty() ? std::string("emoticons_u.sm") : c.found);
    EXPECT_EQ(EntryPathIgnoringCase(dir.path(), name), expected);
    EXPECT_EQ(EntryPathsIgnoringCase(dir.path(), {u"other", name, u"missing"}),
              (std::vector<fs::path>{dir.path() / "other", expected, dir.path() / "missing"}));
    // A listing taken once finds each as the disk does.
    EXPECT_EQ(FolderNames::Listed(dir.path()).PathOf(name), expected);
  }
}

// The names of a listing follow what the operation that holds the folder says it did.
TEST(FileNames, AListingFollowsTheEntriesMadeAndGone) {
  const fs::path dir = "folder";
  FolderNames names(dir, {"Emoticons_U.sm", "other", "_QV!0000ABCD.bmp"});
  EXPECT_EQ(names.PathOf(u"emoticons_u.sm"), dir / "Emoticons_U.sm");
  EXPECT_EQ(names.PathOf(u"EMOTICONS_U.SM.BAK"), dir / "EMOTICONS_U.SM.BAK");  // none: as given
  EXPECT_FALSE(names.Find(u"emoticons_u.sm.bak"));
  names.Made(dir / "emoticons_u.sm.bak");
  EXPECT_EQ(names.PathOf(u"Emoticons_u.sm.BAK"), dir / "emoticons_u.sm.bak");
  names.Made(dir / "emoticons_u.sm");  // the exact spelling beside another wins
  EXPECT_EQ(names.PathOf(u"emoticons_u.sm"), dir / "emoticons_u.sm");
  names.Gone(dir / "emoticons_u.sm");
  EXPECT_EQ(names.PathOf(u"emoticons_u.sm"), dir / "Emoticons_U.sm");
  names.Gone(dir / "Emoticons_U.sm");
  EXPECT_FALSE(names.Find(u"emoticons_u.sm"));
  names.Gone(dir / "never there");
  EXPECT_EQ(names.PathOf(u"OTHER"), dir / "other");
  EXPECT_EQ(names.PathOf(u"_qv!0000abcd.BMP"), dir / "_QV!0000ABCD.bmp");
}

}  // namespace
}  // namespace rf
