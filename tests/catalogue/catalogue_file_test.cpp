#include "catalogue/catalogue_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "catalogue/catalogue_rewrite.h"
#include "catalogue/emoticon_set.h"
#include "platform/text.h"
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
      // The prefix that the rewrite puts in front does not count against the limit.
      {Item(u"/" + std::u16string(12, u'n'), u"f", u"a"), true, {u"/" + std::u16string(12, u'n'), u"f", u"a"}},
      {Item(u"/" + std::u16string(13, u'n'), u"f", u"a"), false, {}},
      {Item(u"n", u"falsee", u"a"), true, {u"n", u"falsee", u"a"}},
      {Item(u"n", u"falsees", u"a"), false, {}},
      {Item(u"n", u"f", std::u16string(24, u'f')), true, {u"n", u"f", std::u16string(24, u'f')}},
      {Item(u"n", u"f", std::u16string(25, u'f')), false, {}},
      {Item(u"", u"", u""), true, {u"", u"", u""}},
      {u"\t\t<item name=\"open reference=\"false\">x</item>", false, {}},  // the name's quote is the reference's
      {u"\t\t<item name=\"n\" reference=\"false\">x", false, {}},          // no closing tag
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
  EXPECT_EQ(Item(u"&amp;", u"false", u"_QV!0376E6E7"), u"\t\t<item name=\"&amp;\" reference=\"false\">_QV!0376E6E7</item>\r\n");
  EXPECT_TRUE(IsGeneratedItem({u"가", u"false", u"_QV!0376E6E7"}));
  EXPECT_FALSE(IsGeneratedItem({u"가", u"false", u"_Qoo"}));
  EXPECT_FALSE(IsGeneratedItem({u"가", u"false", u"_qv!0376E6E7"}));
}

using CatalogueTest = test::AccountFolderTest;

TEST_F(CatalogueTest, ForeignItemsCarryTheSinglePrefix) {
  WriteCatalogueText(Item(u"hi", u"false", u"abc") + Item(u"/yo", u"false", u"def") + Item(u"가", u"false", u"_QV!12345678") +
                     Item(u"", u"false", u"empty") + Item(u"_", u"false", u"_Qoo"));
  const rf::Folder folder(dir.path());
  CatalogueRewrite rewrite(folder, ForeignForm::kPrefixed, FileCalls::System());
  EXPECT_TRUE(rewrite.Read());
  EXPECT_EQ(Utf16FromLeBytes(rewrite.NewBytes().substr(2)),
            test::CatalogueOf(Item(u"/hi", u"false", u"abc") + Item(u"/yo", u"false", u"def") + Item(u"/", u"false", u"empty") +
                              Item(u"/_", u"false", u"_Qoo")));
}

TEST_F(CatalogueTest, AMissingCatalogueGivesNoItems) {
  const rf::Folder folder(dir.path());
  CatalogueRewrite rewrite(folder, ForeignForm::kPrefixed, FileCalls::System());
  EXPECT_FALSE(rewrite.Read());
  EXPECT_EQ(Utf16FromLeBytes(rewrite.NewBytes().substr(2)), test::CatalogueOf(u""));
}

// The folder's entries, temporary names cut after ".tmp-".
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (const auto temporary = name.find(".tmp-"); temporary != std::string::npos) name.resize(temporary + 5);
    found.insert(name);
  }
  return found;
}

// The catalogue file of `lines` (null lines write nothing), written as a rewrite writes it.
CatalogueWriteResult WriteCatalogue(const fs::path& folder, const std::vector<const char16_t*>& lines,
                                    const FileCalls& calls = FileCalls::System()) {
  CatalogueBytes bytes;
  for (const char16_t* line : lines) {
    if (line != nullptr) bytes.Append(line);
  }
  return WriteCatalogueFile(folder, bytes.bytes(), calls);
}

// A catalogue of its own for each number.
std::vector<const char16_t*> NumberedCatalogue(std::u16string& item, int number) {
  item = Item(u"n" + Utf8ToUtf16(std::to_string(number)), u"false", u"file");
  return {kCatalogueHeader.data(), item.c_str(), kCatalogueFooter.data()};
}

TEST_F(CatalogueTest, WritesTheMarkAndEveryLineKeepingTheLastThreeCatalogues) {
  const std::u16string item = Item(u"가", u"false", u"_QV!00000000");
  ASSERT_TRUE(WriteCatalogue(dir.path(), {kCatalogueHeader.data(), nullptr, item.c_str(), kCatalogueFooter.data()}));
  const std::string first = test::ReadBytes(CataloguePath(dir.path()));
  EXPECT_EQ(first.substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(test::ReadUtf16Le(CataloguePath(dir.path())),
            std::u16string(kCatalogueHeader) + item + std::u16string(kCatalogueFooter));
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"emoticons_u.sm"});  // there was nothing to keep

  // Each rewrite keeps the catalogue before it; the last three are kept, the newest as ".bak".
  std::vector<std::string> catalogues = {first};
  std::u16string numbered;
  for (int n = 1; n <= 4; ++n) {
    const CatalogueWriteResult written = WriteCatalogue(dir.path(), NumberedCatalogue(numbered, n));
    ASSERT_TRUE(written);
    EXPECT_FALSE(written.backupFailure);
    catalogues.push_back(test::ReadBytes(CataloguePath(dir.path())));
  }
  EXPECT_EQ(test::ReadBytes(dir.path() / "emoticons_u.sm.bak"), catalogues[3]);
  EXPECT_EQ(test::ReadBytes(dir.path() / "emoticons_u.sm.bak.2"), catalogues[2]);
  EXPECT_EQ(test::ReadBytes(dir.path() / "emoticons_u.sm.bak.3"), catalogues[1]);
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"emoticons_u.sm", "emoticons_u.sm.bak", "emoticons_u.sm.bak.2",
                                                      "emoticons_u.sm.bak.3", "emoticons_u.sm.bak.list"}));

  // A catalogue that the newest backup holds already is not kept twice: Remove run again keeps
  // the older catalogues.
  ASSERT_TRUE(WriteCatalogue(dir.path(), NumberedCatalogue(numbered, 4)));
  ASSERT_TRUE(WriteCatalogue(dir.path(), NumberedCatalogue(numbered, 4)));
  EXPECT_EQ(test::ReadBytes(dir.path() / "emoticons_u.sm.bak"), catalogues[4]);
  EXPECT_EQ(test::ReadBytes(dir.path() / "emoticons_u.sm.bak.2"), catalogues[3]);
  EXPECT_EQ(test::ReadBytes(dir.path() / "emoticons_u.sm.bak.3"), catalogues[2]);

  // A backup that cannot be written does not stop the rewrite; the result names it and says why,
  // and the backups there are stay as they were.
  FileCalls backupFails = FileCalls::System();
  backupFails.open = [](const fs::path& path, NativeFile& file) {
    if (path.filename().string().find(".bak") != std::string::npos) return std::make_error_code(std::errc::no_space_on_device);
    return FileCalls::System().open(path, file);
  };
  const CatalogueWriteResult written = WriteCatalogue(dir.path(), NumberedCatalogue(numbered, 5), backupFails);
  EXPECT_TRUE(written);
  ASSERT_TRUE(written.backupFailure);
  EXPECT_EQ(written.backupFailure->file, dir.path() / "emoticons_u.sm.bak");
  EXPECT_EQ(written.backupFailure->error, std::errc::no_space_on_device);
  EXPECT_EQ(test::ReadUtf16Le(CataloguePath(dir.path())), test::CatalogueOf(numbered));
  EXPECT_EQ(test::ReadBytes(dir.path() / "emoticons_u.sm.bak"), catalogues[4]);
  EXPECT_EQ(test::ReadBytes(dir.path() / "emoticons_u.sm.bak.3"), catalogues[2]);
}

TEST_F(CatalogueTest, AUsersOwnFilesOfTheBackupsNamesAreNeverReplacedMovedOrRemoved) {
  std::u16string numbered;
  const auto rewrite = [&](int n) { return WriteCatalogue(dir.path(), NumberedCatalogue(numbered, n)); };
  const auto expectNotOurs = [&](const CatalogueWriteResult& written, const char* name) {
    EXPECT_TRUE(written);
    ASSERT_TRUE(written.backupFailure);
    EXPECT_EQ(written.backupFailure->file, dir.path() / name);
    EXPECT_EQ(written.backupFailure->error, FileProblem::kNotOurs);
  };

  // A file of the newest backup's name that this program did not make: no backup is made, and
  // the rewrite goes on.
  ASSERT_TRUE(rewrite(1));
  test::WriteBytes(dir.path() / "emoticons_u.sm.bak", "my notes");
  expectNotOurs(rewrite(2), "emoticons_u.sm.bak");
  expectNotOurs(rewrite(3), "emoticons_u.sm.bak");
  EXPECT_EQ(test::ReadBytes(dir.path() / "emoticons_u.sm.bak"), "my notes");
  EXPECT_EQ(test::ReadUtf16Le(CataloguePath(dir.path())), test::CatalogueOf(numbered));
  EXPECT_FALSE(fs::exists(dir.path() / "emoticons_u.sm.bak.2"));

  // One at an older backup's name: the program's backups turn over without it.
  fs::rename(dir.path() / "emoticons_u.sm.bak", dir.path() / "emoticons_u.sm.bak.3");
  std::vector<std::string> catalogues;
  for (int n = 4; n <= 7; ++n) {
    catalogues.push_back(test::ReadBytes(CataloguePath(dir.path())));
    const CatalogueWriteResult written = rewrite(n);
    ASSERT_TRUE(written);
    EXPECT_FALSE(written.backupFailure);
  }
  EXPECT_EQ(test::ReadBytes(dir.path() / "emoticons_u.sm.bak"), catalogues[3]);
  EXPECT_EQ(test::ReadBytes(dir.path() / "emoticons_u.sm.bak.2"), catalogues[2]);
  EXPECT_EQ(test::ReadBytes(dir.path() / "emoticons_u.sm.bak.3"), "my notes");

  // A backup of the program's that the user has written since is the user's from then on.
  test::WriteBytes(dir.path() / "emoticons_u.sm.bak", "my own version of it");
  expectNotOurs(rewrite(8), "emoticons_u.sm.bak");
  EXPECT_EQ(test::ReadBytes(dir.path() / "emoticons_u.sm.bak"), "my own version of it");
  EXPECT_EQ(test::ReadBytes(dir.path() / "emoticons_u.sm.bak.2"), catalogues[2]);
  EXPECT_EQ(test::ReadBytes(dir.path() / "emoticons_u.sm.bak.3"), "my notes");
}

// Both builds of the program may work on one account and see a file's time differently (Wine in
// whole seconds): a backup is known as the program's by its size and bytes, whatever its time,
// and one that an older version recorded by its size and time still is.
TEST_F(CatalogueTest, BackupsAreKnownWhateverTimeTheBuildSees) {
  std::u16string numbered;
  const auto rewrite = [&](int n) { return WriteCatalogue(dir.path(), NumberedCatalogue(numbered, n)); };
  const fs::path newest = dir.path() / "emoticons_u.sm.bak";
  const fs::path record = dir.path() / "emoticons_u.sm.bak.list";
  struct Case {
    const char* what;
    std::function<void()> since;  // done to the newest backup after it was made
  };
  const Case cases[] = {
      {"its time cut to whole seconds",
       [&] { fs::last_write_time(newest, std::chrono::floor<std::chrono::seconds>(fs::last_write_time(newest))); }},
      {"its time another", [&] { fs::last_write_time(newest, fs::last_write_time(newest) - std::chrono::hours(3)); }},
      {"recorded by an older version by its size and time",
       [&] {
         test::WriteBytes(record, std::to_string(fs::file_size(newest)) + ' ' +
                                      std::to_string(fs::last_write_time(newest).time_since_epoch().count()) + '\n');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove(entry.path());
    ASSERT_TRUE(rewrite(1));
    ASSERT_TRUE(rewrite(2));
    const std::string backedUp = test::ReadBytes(newest);
    c.since();
    const CatalogueWriteResult written = rewrite(3);
    ASSERT_TRUE(written);
    EXPECT_FALSE(written.backupFailure) << "the program's own backup was taken for the user's";
    EXPECT_EQ(test::ReadBytes(dir.path() / "emoticons_u.sm.bak.2"), backedUp);
  }
}

// Gives `file` the name `name` that differs from its own only in case, by way of another name:
// Windows takes a rename to the same name in another case for none.
void Respell(const fs::path& file, const char* name) {
  const fs::path between = file.parent_path() / "respelled";
  fs::rename(file, between);
  fs::rename(between, file.parent_path() / name);
}

TEST_F(CatalogueTest, TheCatalogueAndItsBackupsAreFoundWithoutRegardToCase) {
  WriteCatalogueText(Item(u"hi", u"false", u"abc"));
  Respell(dir.path() / "emoticons_u.sm", "Emoticons_U.sm");
  const std::string first = test::ReadBytes(dir.path() / "Emoticons_U.sm");
  std::u16string numbered;
  ASSERT_TRUE(WriteCatalogue(dir.path(), NumberedCatalogue(numbered, 1)));
  Respell(dir.path() / "emoticons_u.sm.bak", "EMOTICONS_U.SM.BAK");
  const std::string second = test::ReadBytes(dir.path() / "Emoticons_U.sm");
  ASSERT_TRUE(WriteCatalogue(dir.path(), NumberedCatalogue(numbered, 2)));
  // Rewritten under the names they have: nothing stands beside them in another case.
  EXPECT_EQ(test::ReadUtf16Le(dir.path() / "Emoticons_U.sm"), test::CatalogueOf(numbered));
  EXPECT_EQ(test::ReadBytes(dir.path() / "EMOTICONS_U.SM.BAK"), second);
  EXPECT_EQ(test::ReadBytes(dir.path() / "emoticons_u.sm.bak.2"), first);
  EXPECT_EQ(Names(dir.path()),
            (std::set<std::string>{"Emoticons_U.sm", "EMOTICONS_U.SM.BAK", "emoticons_u.sm.bak.2", "emoticons_u.sm.bak.list"}));
}

TEST_F(CatalogueTest, ABackupCopiedAheadIsTheCatalogueAsItIsWhenTheNewOneIsWritten) {
  CatalogueBytes next;
  next.Append(kCatalogueHeader);
  next.Append(kCatalogueFooter);

  // Unchanged since the copy: the copy becomes the backup.
  WriteCatalogueText(Item(u"hi", u"false", u"abc"));
  const std::string first = test::ReadBytes(CataloguePath(dir.path()));
  {
    PreparedCopy backup(CatalogueBackupPath(dir.path()), CataloguePath(dir.path()));
    ASSERT_TRUE(backup.result());
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"emoticons_u.sm", "emoticons_u.sm.bak.tmp-"}));
    ASSERT_TRUE(WriteCatalogueFile(dir.path(), next.bytes(), FileCalls::System(), &backup));
  }
  EXPECT_EQ(test::ReadBytes(CatalogueBackupPath(dir.path())), first);
  EXPECT_EQ(test::ReadBytes(CataloguePath(dir.path())), next.bytes());
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"emoticons_u.sm", "emoticons_u.sm.bak", "emoticons_u.sm.bak.list"}));

  // Changed since (the messenger wrote it meanwhile): the backup is made again from what is there.
  WriteCatalogueText(Item(u"hi", u"false", u"abc") + Item(u"yo", u"false", u"def"));
  const std::string changed = [&] {
    PreparedCopy backup(CatalogueBackupPath(dir.path()), CataloguePath(dir.path()));
    WriteCatalogueText(Item(u"hi", u"false", u"abc") + Item(u"yo", u"false", u"def") + Item(u"ok", u"false", u"ghi"));
    const std::string now = test::ReadBytes(CataloguePath(dir.path()));
    EXPECT_TRUE(WriteCatalogueFile(dir.path(), next.bytes(), FileCalls::System(), &backup));
    return now;
  }();
  EXPECT_EQ(test::ReadBytes(CatalogueBackupPath(dir.path())), changed);
  EXPECT_EQ(test::ReadBytes(CatalogueBackupPath(dir.path(), 2)), first);
  const std::set<std::string> twoBackups = {"emoticons_u.sm", "emoticons_u.sm.bak", "emoticons_u.sm.bak.2",
                                            "emoticons_u.sm.bak.list"};
  EXPECT_EQ(Names(dir.path()), twoBackups);

  // A copy that is never put in place leaves nothing; one that failed is told, and the rewrite
  // goes on without it.
  { const PreparedCopy unused(CatalogueBackupPath(dir.path()), CataloguePath(dir.path())); }
  EXPECT_EQ(Names(dir.path()), twoBackups);
  FileCalls backupFails = FileCalls::System();
  backupFails.sync = [](NativeFile) { return std::make_error_code(std::errc::io_error); };
  PreparedCopy failed(CatalogueBackupPath(dir.path()), CataloguePath(dir.path()), backupFails);
  EXPECT_EQ(failed.result().error, std::errc::io_error);
  const CatalogueWriteResult withoutBackup = WriteCatalogueFile(dir.path(), first, FileCalls::System(), &failed);
  EXPECT_TRUE(withoutBackup);
  ASSERT_TRUE(withoutBackup.backupFailure);
  EXPECT_EQ(withoutBackup.backupFailure->error, std::errc::io_error);
  EXPECT_EQ(test::ReadBytes(CataloguePath(dir.path())), first);
  EXPECT_EQ(test::ReadBytes(CatalogueBackupPath(dir.path())), changed);
  EXPECT_EQ(Names(dir.path()), twoBackups);

  // The new catalogue's file made ready ahead: there beside it until it is written and put in place.
  {
    PreparedReplacement replacement(CataloguePath(dir.path()));
    ASSERT_TRUE(replacement.result());
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"emoticons_u.sm", "emoticons_u.sm.bak", "emoticons_u.sm.bak.2",
                                                        "emoticons_u.sm.bak.list", "emoticons_u.sm.tmp-"}));
    ASSERT_TRUE(WriteCatalogueFile(dir.path(), next.bytes(), FileCalls::System(), nullptr, &replacement));
  }
  EXPECT_EQ(test::ReadBytes(CataloguePath(dir.path())), next.bytes());
  EXPECT_EQ(test::ReadBytes(CatalogueBackupPath(dir.path())), first);
  EXPECT_EQ(test::ReadBytes(CatalogueBackupPath(dir.path(), 2)), changed);
  const std::set<std::string> threeBackups = {"emoticons_u.sm", "emoticons_u.sm.bak", "emoticons_u.sm.bak.2",
                                              "emoticons_u.sm.bak.3", "emoticons_u.sm.bak.list"};
  EXPECT_EQ(Names(dir.path()), threeBackups);
  // One that is never put in place leaves nothing; one that cannot be written leaves the catalogue
  // and turns no backup over.
  { const PreparedReplacement unused(CataloguePath(dir.path())); }
  EXPECT_EQ(Names(dir.path()), threeBackups);
  FileCalls diskFull = FileCalls::System();
  diskFull.write = [](NativeFile, const void*, std::size_t, std::size_t&) {
    return std::make_error_code(std::errc::no_space_on_device);
  };
  PreparedReplacement full(CataloguePath(dir.path()), diskFull);
  EXPECT_EQ(WriteCatalogueFile(dir.path(), first, FileCalls::System(), nullptr, &full).error, std::errc::no_space_on_device);
  EXPECT_EQ(test::ReadBytes(CataloguePath(dir.path())), next.bytes());
  EXPECT_EQ(test::ReadBytes(CatalogueBackupPath(dir.path())), first);
  EXPECT_EQ(Names(dir.path()), threeBackups);
}

TEST_F(CatalogueTest, AFailedWriteLeavesTheOldCatalogueAndNoLitter) {
  WriteCatalogueText(Item(u"hi", u"false", u"abc"));
  const std::string before = test::ReadBytes(CataloguePath(dir.path()));
  const std::vector<const char16_t*> lines = {kCatalogueHeader.data(), kCatalogueFooter.data()};

  FileCalls diskFull = FileCalls::System();
  diskFull.write = [](NativeFile file, const void* data, std::size_t size, std::size_t& written) {
    // Part of it, then the disk is full.
    if (size > 10) return FileCalls::System().write(file, data, 10, written);
    return std::make_error_code(std::errc::no_space_on_device);
  };
  // Whichever sync puts the new catalogue on the disk: its own, or its folder's.
  FileCalls syncFails = FileCalls::System();
  syncFails.sync = [](NativeFile) { return std::make_error_code(std::errc::io_error); };
  syncFails.syncFolder = [](const rf::Folder&) { return std::make_error_code(std::errc::io_error); };
  FileCalls renameFails = FileCalls::System();
  renameFails.rename = [](const fs::path&, const fs::path&) { return std::make_error_code(std::errc::permission_denied); };
  FileCalls closeFails = FileCalls::System();
  closeFails.close = [](NativeFile file) {
    FileCalls::System().close(file);
    return std::make_error_code(std::errc::io_error);
  };
  for (const auto* failing : {&diskFull, &syncFails, &renameFails, &closeFails}) {
    const Result written = WriteCatalogue(dir.path(), lines, *failing);
    EXPECT_FALSE(written);
    EXPECT_TRUE(written.error);
    EXPECT_EQ(test::ReadBytes(CataloguePath(dir.path())), before);
    // No temporary file is left; only the backup of the catalogue may be.
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      const auto name = entry.path().filename();
      EXPECT_TRUE(name == "emoticons_u.sm" || name == "emoticons_u.sm.bak") << name;
    }
  }
  EXPECT_FALSE(WriteCatalogue(dir.path() / "no-such-folder", lines));
}

TEST_F(CatalogueTest, RewritesKeepEveryItemOfAHostileCatalogue) {
  using namespace std::string_literals;
  const std::u16string hi = Item(u"hi", u"false", u"abc");
  const std::u16string yo = Item(u"/yo", u"false", u"def");
  const std::u16string kept = Item(u"/hi", u"false", u"abc") + yo;
  const std::u16string header(kCatalogueHeader);
  const std::u16string footer(kCatalogueFooter);
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string items;  // the foreign items after each of two rewrites
  };
  const Case cases[] = {
      // (An item with a zero unit cannot be written back as a line: the rewrite is refused.)
      {"an item beyond the 127th unit", test::Utf16Le(header + std::u16string(250, u' ') + hi + yo + footer), kept},
      {"a UTF-16 line of 5,000 units", test::Utf16Le(header + std::u16string(5000, u'x') + u"\r\n" + hi + yo + footer), kept},
      {"an over-long ANSI line",
       "<images>\r\n" + std::string(2000, 'x') + "\r\n\t\t<item name=\"hi\" reference=\"false\">abc</item>\r\n" +
           "\t\t<item name=\"/yo\" reference=\"false\">def</item>\r\n",
       kept},
      {"a catalogue marked UTF-8",
       "\xEF\xBB\xBF<images>\r\n\t\t<item name=\"\xEA\xB0\x80\xEB\x82\x98\" reference=\"false\">k</item>\r\n" +
           Utf16ToUtf8(hi + yo),
       Item(u"/가나", u"false", u"k") + kept},
      {"a name of 12 characters", test::Utf16Le(header + Item(u"abcdefghijkl", u"false", u"t") + footer),
       Item(u"/abcdefghijkl", u"false", u"t")},
      // Past the limit of a rebuilt name: carried as it stood, without the prefix.
      {"a name of 13 characters", test::Utf16Le(header + Item(u"abcdefghijklm", u"false", u"t") + hi + footer),
       Item(u"abcdefghijklm", u"false", u"t") + Item(u"/hi", u"false", u"abc")},
  };
  for (const auto& c : cases) {
    test::WriteBytes(CataloguePath(dir.path()), c.bytes);
    for (int rewrite = 0; rewrite < 2; ++rewrite) {
      ASSERT_TRUE(Make().RemoveGenerated()) << c.what;
      EXPECT_EQ(CatalogueText(), test::CatalogueOf(c.items)) << c.what << ", rewrite " << rewrite;
    }
  }
}

}  // namespace
}  // namespace rf
