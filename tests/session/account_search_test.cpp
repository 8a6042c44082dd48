/*
 * Checks how a messenger id is turned into the emoticon folder of its account. An account is a
 * folder with a 32-character name that holds a folder named after the id, and the answer is the
 * Emoticons folder beside that id folder. The base that is searched depends on the Windows
 * version: the messenger's bin folder before Vista, and a folder under the local application data
 * from Vista on. The fixture supplies the prefix, the environment and the state that the search
 * reads, along with one ready account, "demo".
 */
#include "session/account_search.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/text.h"

#include "support/prefix_fixture.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

class AccountSearchTest : public test::PrefixFixture {
 protected:
  // Returns the account's folder, not the id folder inside it, because the expected Emoticons path
  // hangs from the former. No Emoticons folder is made, so tests that need one on disk add it
  // themselves.
  fs::path AddAccount(const fs::path& base, const std::string& folder, const std::string& id) {
    fs::create_directories(base / folder / id);
    return base / folder;
  }
};

TEST_F(AccountSearchTest, FindsTheAccountOfAnIdInAnyAsciiCase) {
  const fs::path account = AddAccount(NateonFolder(), "0123456789abcdef0123456789abcdef", "alice");
  for (const auto* id : {u"alice", u"Alice", u"ALICE"}) {
    EXPECT_EQ(FindAccountEmoticonFolder(id, *state), account / "Emoticons");
  }
  // The whole id must match: neither a shorter nor a longer one finds alice, and an empty id finds
  // nothing.
  EXPECT_FALSE(FindAccountEmoticonFolder(u"alic", *state));
  EXPECT_FALSE(FindAccountEmoticonFolder(u"alice2", *state));
  EXPECT_FALSE(FindAccountEmoticonFolder(u"", *state));
  EXPECT_EQ(FindAccountEmoticonFolder(u"DEMO", *state), DemoAccount() / "Emoticons");
}

TEST_F(AccountSearchTest, FindsTheMessengersFoldersWithoutRegardToCase) {
  // As Windows finds them: the messenger's folders and an account's emoticon folder in other cases.
  const fs::path local = NateonFolder().parent_path().parent_path();
  // The inner folder is renamed first, since its path runs through "SK Communications" and would
  // stop resolving once that was renamed.
  fs::rename(NateonFolder(), NateonFolder().parent_path() / "nateon");
  fs::rename(local / "SK Communications", local / "sk communications");
  const fs::path base = local / "sk communications" / "nateon";
  const fs::path account = AddAccount(base, std::string(32, 'g'), "gina");
  fs::create_directory(account / "emoticons");
  EXPECT_EQ(FindAccountEmoticonFolder(u"gina", *state), account / "emoticons");
  // An account without one yet gets the folder under the messenger's name.
  const fs::path other = AddAccount(base, std::string(32, 'h'), "hana");
  EXPECT_EQ(FindAccountEmoticonFolder(u"hana", *state), other / "Emoticons");
}

TEST_F(AccountSearchTest, TakesOnlyFoldersOfExactly32CharactersHoldingAFolder) {
  AddAccount(NateonFolder(), std::string(31, 'b'), "bob");
  AddAccount(NateonFolder(), std::string(33, 'b'), "bob");
  EXPECT_FALSE(FindAccountEmoticonFolder(u"bob", *state));

  // A file named like the id is not the account's folder, nor is a 32-character file.
  std::ofstream(NateonFolder() / std::string(32, 'c')) << "x";
  // Here the outer name and type are right, and only the inner entry is of the wrong kind.
  fs::create_directories(NateonFolder() / std::string(32, 'd'));
  std::ofstream(NateonFolder() / std::string(32, 'd') / "carol") << "x";
  EXPECT_FALSE(FindAccountEmoticonFolder(u"carol", *state));

  // 32 characters, not bytes: a Hangul folder name counts its syllables.
  std::u16string hangul(32, u'가');
  // Each of these syllables takes three bytes in UTF-8, so the name is 96 bytes long and a count
  // of bytes would reject it.
  fs::create_directories(NateonFolder() / Utf16ToPath(hangul) / "dave");
  EXPECT_EQ(FindAccountEmoticonFolder(u"dave", *state), NateonFolder() / Utf16ToPath(hangul) / "Emoticons");
}

TEST_F(AccountSearchTest, TheFirstAccountThatTheFileSystemListsWins) {
  AddAccount(NateonFolder(), std::string(32, '1'), "eve");
  AddAccount(NateonFolder(), std::string(32, '2'), "eve");
  fs::path first;
  // The order of a directory listing is unspecified, so the test lists the folder itself and
  // expects the first entry holding "eve" instead of assuming the folder of ones. The fixture's
  // own account is passed over by the check for "eve".
  for (const auto& entry : fs::directory_iterator(NateonFolder())) {
    if (fs::exists(entry.path() / "eve")) {
      first = entry.path();
      break;
    }
  }
  EXPECT_EQ(FindAccountEmoticonFolder(u"eve", *state), first / "Emoticons");
}

TEST_F(AccountSearchTest, BeforeVistaSearchesTheBinFolderAndNeverReadsLocalAppData) {
  auto opts = options;
  opts.windowsVersion = "winxp";
  MakePrefix(opts);
  // Points at the very folder the demo account lives under, so a search that consulted the
  // variable would find it and fail the next check.
  env.vars["LOCALAPPDATA"] = NateonFolder().parent_path().parent_path().string();
  EXPECT_FALSE(FindAccountEmoticonFolder(u"demo", *state));  // the account lives under LOCALAPPDATA only

  const fs::path* bin = state->GetMessengerBinFolder();
  ASSERT_NE(bin, nullptr);
  // Accounts sit directly in the bin folder here, with no "SK Communications" level in between.
  const fs::path account = AddAccount(*bin, std::string(32, 'f'), "frank");
  EXPECT_EQ(FindAccountEmoticonFolder(u"frank", *state), account / "Emoticons");
  EXPECT_EQ(env.asked.count("LOCALAPPDATA"), 0u);
}

TEST_F(AccountSearchTest, FromVistaOnTheLocalAppDataVariableDecides) {
  const fs::path elsewhere = dir.path() / "elsewhere";
  const fs::path account = AddAccount(elsewhere / "SK Communications" / "NATEON", std::string(32, 'e'), "grace");
  env.vars["LOCALAPPDATA"] = elsewhere.string();
  EXPECT_EQ(FindAccountEmoticonFolder(u"grace", *state), account / "Emoticons");
  // The variable replaces the default base and is not searched in addition to it, so the fixture's
  // account is out of reach.
  EXPECT_FALSE(FindAccountEmoticonFolder(u"demo", *state));

  env.vars["LOCALAPPDATA"] = (dir.path() / "missing").string();  // a base folder that does not exist
  EXPECT_FALSE(FindAccountEmoticonFolder(u"grace", *state));
}

TEST_F(AccountSearchTest, AnUnreadableAccountFolderIsSkipped) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  const fs::path locked = AddAccount(NateonFolder(), std::string(32, '9'), "heidi");
  fs::permissions(locked, fs::perms::none);
  // EXPECT, not ASSERT, lets the test reach the line that restores the permissions even when this
  // fails. Without them the folder could not be listed, which removing its contents requires.
  EXPECT_FALSE(FindAccountEmoticonFolder(u"heidi", *state));
  fs::permissions(locked, fs::perms::owner_all);
}

}  // namespace
}  // namespace rf
