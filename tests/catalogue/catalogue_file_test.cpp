#include "catalogue/catalogue_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "catalogue/emoticon_set.h"
#include "support/files.h"
#include "support/scripted_message_box.h"
#include "support/account_folder_fixture.h"
#include "support/temp_dir.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

std::u16string Item(std::u16string_view name, std::u16string_view reference, std::u16string_view file) {
  return FormatItemLine(name, reference, file);
}

TEST(ParseItemLine, ReadsTheFirstItemWithinTheFieldLimits) {
  struct Case {
    std::u16string line;
    bool found;
    CatalogueItem item;
  };
  const Case cases[] = {
      {Item(u"hi", u"false", u"abc"), true, {u"hi", u"false", u"abc"}},
      {Item(u"&amp;", u"true", u"x"), true, {u"&amp;", u"true", u"x"}},
      {Item(std::u16string(12, u'n'), u"f", u"a"), true, {std::u16string(12, u'n'), u"f", u"a"}},
      {Item(std::u16string(13, u'n'), u"f", u"a"), false, {}},
      {Item(u"n", u"falsee", u"a"), true, {u"n", u"falsee", u"a"}},
      {Item(u"n", u"falsees", u"a"), false, {}},
      {Item(u"n", u"f", std::u16string(24, u'f')), true, {u"n", u"f", std::u16string(24, u'f')}},
      {Item(u"n", u"f", std::u16string(25, u'f')), false, {}},
      {Item(u"", u"", u""), true, {u"", u"", u""}},
      {u"\t\t<item name=\"open reference=\"false\">x</item>", false, {}},  // the name's quote is the reference's
      {u"\t\t<item name=\"n\" reference=\"false\">x", false, {}},              // no closing tag
      {u"\t\t<item name=\"n\">x</item>", false, {}},
      {u"\t\t<item name=\"n\" reference=\"f\"", false, {}},
      {u"<item name=\"a\" reference=\"1\">f1</item><item name=\"b\" reference=\"2\">f2</item>", true, {u"a", u"1", u"f1"}},
      {u"<tab name=\"my emoticon\">", false, {}},
  };
  for (const auto& c : cases) {
    const auto item = ParseItemLine(c.line);
    ASSERT_EQ(item.has_value(), c.found) << std::string(c.line.begin(), c.line.end());
    if (!item) continue;
    EXPECT_EQ(item->name, c.item.name);
    EXPECT_EQ(item->reference, c.item.reference);
    EXPECT_EQ(item->file, c.item.file);
  }
  EXPECT_TRUE(IsGeneratedItem({u"가", u"false", u"_QV!0376E6E7"}));
  EXPECT_FALSE(IsGeneratedItem({u"가", u"false", u"_Qoo"}));
  EXPECT_FALSE(IsGeneratedItem({u"가", u"false", u"_qv!0376E6E7"}));
}

using CatalogueTest = test::AccountFolderTest;

TEST_F(CatalogueTest, ForeignItemsCarryTheSinglePrefix) {
  WriteCatalogueText(Item(u"hi", u"false", u"abc") + Item(u"/yo", u"false", u"def") + Item(u"가", u"false", u"_QV!12345678") +
                    Item(u"", u"false", u"empty") + Item(u"_", u"false", u"_Qoo"));
  EmoticonSet set = Make();
  set.BeginCatalogue();
  EXPECT_TRUE(set.ReadForeignItems());
  std::vector<std::u16string> lines(set.Lines().begin() + 1, set.Lines().end());
  EXPECT_EQ(lines, (std::vector<std::u16string>{Item(u"/hi", u"false", u"abc"), Item(u"/yo", u"false", u"def"),
                                                  Item(u"/", u"false", u"empty"), Item(u"/_", u"false", u"_Qoo")}));
}

TEST_F(CatalogueTest, AnItemOnALongLineIsFoundOnlyWithinOnePiece) {
  // 250 blanks before the item cut it across two of the reader's 127-character pieces.
  WriteCatalogueText(std::u16string(250, u' ') + Item(u"far", u"false", u"f") + Item(u"near", u"false", u"n"));
  EmoticonSet set = Make();
  set.BeginCatalogue();
  set.ReadForeignItems();
  ASSERT_EQ(set.Lines().size(), 2u);
  EXPECT_EQ(std::u16string(set.Lines()[1]), Item(u"/near", u"false", u"n"));
}

TEST_F(CatalogueTest, AMissingOrUnreadableCatalogueGivesNoItems) {
  EmoticonSet set = Make();
  set.BeginCatalogue();
  EXPECT_FALSE(set.ReadForeignItems());
  test::WriteBytes(CataloguePath(dir.path()), "\xEF\xBB\xBF<images>\r\n<item name=\"a\" reference=\"f\">b</item>\r\n");
  EXPECT_TRUE(set.ReadForeignItems());
  EXPECT_EQ(set.Lines().size(), 1u);
}

TEST_F(CatalogueTest, WritesTheMarkAndEveryLine) {
  const std::u16string item = Item(u"가", u"false", u"_QV!00000000");
  ASSERT_TRUE(WriteCatalogue(dir.path(), {kCatalogueHeader.data(), nullptr, item.c_str(), kCatalogueFooter.data()}));
  const std::string bytes = test::ReadBytes(CataloguePath(dir.path()));
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(test::ReadUtf16Le(CataloguePath(dir.path())), std::u16string(kCatalogueHeader) + item + std::u16string(kCatalogueFooter));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(CatalogueTest, AFailedWriteLeavesTheOldCatalogueAndNoLitter) {
  WriteCatalogueText(Item(u"hi", u"false", u"abc"));
  const std::string before = test::ReadBytes(CataloguePath(dir.path()));
  const std::vector<const char16_t*> lines = {kCatalogueHeader.data(), kCatalogueFooter.data()};

  FileReplaceCalls diskFull = FileReplaceCalls::System();
  diskFull.write = [](int fd, const void* data, std::size_t size) -> ssize_t {
    if (size > 10) return ::write(fd, data, 10);  // part of it, then the disk is full
    errno = ENOSPC;
    return -1;
  };
  FileReplaceCalls syncFails = FileReplaceCalls::System();
  syncFails.sync = [](int) {
    errno = EIO;
    return -1;
  };
  FileReplaceCalls renameFails = FileReplaceCalls::System();
  renameFails.rename = [](const char*, const char*) {
    errno = EACCES;
    return -1;
  };
  for (const auto* failing : {&diskFull, &syncFails, &renameFails}) {
    EXPECT_FALSE(WriteCatalogue(dir.path(), lines, *failing));
    EXPECT_EQ(test::ReadBytes(CataloguePath(dir.path())), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  }
  EXPECT_FALSE(WriteCatalogue(dir.path() / "no-such-folder", lines));
}

}  // namespace
}  // namespace rf
