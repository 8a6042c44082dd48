/*
 * Looks up keys and values in registry text of the kind Wine writes and checks the type, bytes or
 * failure status that comes back. Most tests search the constant text in memory through the static
 * FindKey, directly or by way of Query; the last one writes a real file and opens keys through a
 * RegistryHive object. A lookup takes two steps, first the key and then a value in it, and the
 * second carries a limit in bytes.
 */
#include "platform/posix/registry_hive.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "tools/demo_prefix.h"

namespace rf {
namespace {

// A raw string, so backslashes stand as they do in a file, where a doubled one means one. In
// HexFollows the \x escape takes four hex digits, so the final 0 is text; in Octal, \101 is 65,
// the letter A, and \0 is a terminator.
const char* const kHive = R"(WINE REGISTRY Version 2
;; All keys relative to \\User\\S-1-5-21-0-0-0-1000

#arch=win64

[Software\\Test\\Values] 1765800000
#time=1dc6c0a00000000
@="default text"
"Plain"="C:\\Program Files\\NATEON"
"Quoted"="say \"hi\"\ttab"
"Hangul"="\xd55c\xae00"
"HexFollows"="\xd55c0"
"Octal"="a\101\0b"
"Explicit"=str:"explicit"
"Expand"=str(2):"%ProgramFiles%\\NATEON"
"Multi"=str(7):"one\0two\0"
"Number"=dword:0000002a
"Binary"=hex:01,02,03,\
  04,05
"Typed"=hex(2):41,00,00,00
"Broken"="no end
"NoEquals" "x"
"BadDword"=dword:xyz
"TooLongDword"=dword:123456789
garbage line

[Software\\Test\\Other] 1765800000
"Plain"="other"
)";

// A missing key and a failed query both give a default RegValue, so tests that must tell failures
// apart call QueryValue themselves.
RegValue Query(std::u16string_view key, std::u16string_view name, std::size_t maxBytes = 4096) {
  const auto opened = RegistryHive::FindKey(kHive, key);
  if (!opened) return {};
  const auto result = opened->QueryValue(name, maxBytes);
  return result.status == RegStatus::Success ? result.value : RegValue{};
}

TEST(RegistryHive, ParsesTheValueFormsThatWineWrites) {
  struct Case {
    std::u16string_view name;
    std::uint32_t type;
    std::u16string_view text;
  };
  const Case cases[] = {
      {u"", REG_SZ, u"default text"},          {u"Plain", REG_SZ, u"C:\\Program Files\\NATEON"},
      {u"Quoted", REG_SZ, u"say \"hi\"\ttab"}, {u"Hangul", REG_SZ, u"한글"},
      {u"HexFollows", REG_SZ, u"한0"},         {u"Octal", REG_SZ, u"aA"},  // stops at the embedded terminator
      {u"Explicit", REG_SZ, u"explicit"},      {u"Expand", REG_EXPAND_SZ, u"%ProgramFiles%\\NATEON"},
      {u"Multi", REG_MULTI_SZ, u"one"},        {u"Typed", REG_EXPAND_SZ, u"A"},
  };
  for (const auto& c : cases) {
    const RegValue value = Query(u"Software\\Test\\Values", c.name);
    EXPECT_EQ(value.type, c.type) << std::string(c.name.begin(), c.name.end());
    EXPECT_EQ(value.Text(), c.text) << std::string(c.name.begin(), c.name.end());
  }
  // The digits of a dword are hexadecimal: 2a is 2 * 16 + 10 = 42.
  EXPECT_EQ(Query(u"Software\\Test\\Values", u"Number").Dword(), 42u);
  EXPECT_EQ(Query(u"Software\\Test\\Values", u"Binary").data, (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Query(u"Software\\Test\\Values", u"Plain").data.size(), (23u + 1u) * 2u);
}

TEST(RegistryHive, SkipsMalformedLinesAndKeepsTheRest) {
  const auto key = RegistryHive::FindKey(kHive, u"Software\\Test\\Values");
  ASSERT_TRUE(key);
  // In order: no closing quote, no equals sign, no hex digits, and nine digits where 32 bits hold
  // eight.
  for (const auto* name : {u"Broken", u"NoEquals", u"BadDword", u"TooLongDword"}) {
    EXPECT_EQ(key->QueryValue(name, 4096).status, RegStatus::FileNotFound);
  }
  // This section follows the garbage line, and its Plain must not be mixed up with the one in
  // Values.
  EXPECT_EQ(Query(u"Software\\Test\\Other", u"Plain").Text(), u"other");
}

TEST(RegistryHive, MatchesKeyAndValueNamesWithoutCase) {
  EXPECT_EQ(Query(u"SOFTWARE\\test\\VALUES", u"plain").Text(), u"C:\\Program Files\\NATEON");
  // Only a key with a section of its own is found, not the mere parent of two sections.
  EXPECT_FALSE(RegistryHive::FindKey(kHive, u"Software\\Test"));
  EXPECT_FALSE(RegistryHive::FindKey(kHive, u"Software\\Test\\Values\\Sub"));
}

TEST(RegistryHive, AValueLongerThanTheLimitFails) {
  const auto key = RegistryHive::FindKey(kHive, u"Software\\Test\\Values");
  ASSERT_TRUE(key);
  // 23 characters and the terminator: 48 bytes.
  EXPECT_EQ(key->QueryValue(u"Plain", 48).status, RegStatus::Success);
  EXPECT_EQ(key->QueryValue(u"Plain", 47).status, RegStatus::MoreData);
}

TEST(RegistryHive, AFileWithoutTheSignatureOrMissingHasNoKeys) {
  EXPECT_FALSE(RegistryHive::FindKey("REGEDIT4\n[Software\\\\Test\\\\Values]\n\"Plain\"=\"x\"\n", u"Software\\Test\\Values"));
  EXPECT_FALSE(RegistryHive::FindKey("", u"Software"));
  EXPECT_FALSE(RegistryHive::FindKey(std::string("WINE REGISTRY Version 2\n[\xff\xfe\n\"\\", 26), u"Software"));
  EXPECT_FALSE(RegistryHive("/nonexistent/user.reg").OpenKey(u"Software"));
}

TEST(RegistryHive, ReadsTheFileAnewAtEveryOpen) {
  test::TempDir dir;
  const auto file = dir.path() / "user.reg";
  ASSERT_TRUE(tools::WriteHive(file, "\\\\User", "[Software\\\\A] 1\n\"V\"=\"one\"\n"));
  // One object serves both opens, so the second answer shows that the first reading is not kept.
  const RegistryHive hive(file);
  EXPECT_EQ(hive.OpenKey(u"Software\\A")->QueryValue(u"V", 100).value.Text(), u"one");
  ASSERT_TRUE(tools::WriteHive(file, "\\\\User", "[Software\\\\A] 1\n\"V\"=\"two\"\n"));
  EXPECT_EQ(hive.OpenKey(u"Software\\A")->QueryValue(u"V", 100).value.Text(), u"two");
}

}  // namespace
}  // namespace rf
