/*
 * Checks the reading of a catalogue from decoded text, from raw bytes and from a file, and then
 * what a rewrite in an account folder makes of it. An entry is either an item held as three
 * fields, which is written anew in the program's own form, or a piece of text carried as it stood,
 * with the reason why. The small builders below make inputs as well as expected entries, so a
 * table row sets an input against its result. The folder tests put their bytes in place first, run
 * the operation through the fixture, then read the catalogue back.
 */
#include "catalogue/catalogue_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_damage.h"
#include "catalogue/emoticon_set.h"
#include "catalogue/existing_emoticons.h"
#include "platform/codepage.h"
#include "platform/text.h"
#include "support/account_folder_fixture.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace rf {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using Entries = std::vector<CatalogueEntry>;

// The arguments go in the order of the fields (name, reference, file), whatever order the
// attributes have in the text: the row with the reference first expects the same entry as the
// usual form.
CatalogueEntry Rebuilt(std::u16string name, std::u16string reference, std::u16string file) {
  return CatalogueItem{std::move(name), std::move(reference), std::move(file)};
}
// `file` is empty as an optional when the item's content cannot be told or there is none, as for a
// tag ending in "/>". That differs from an empty string, which stands for content that was found
// and holds nothing: the item cut off by an unended CDATA section expects u"".
CatalogueEntry Verbatim(std::u16string text, std::optional<std::u16string> file, VerbatimReason reason) {
  return VerbatimItem{std::move(text), std::move(file), reason};
}
// Uses the program's own formatter, so inputs and expectations built here change together with it.
// The item lines spelled out in the tables are what hold the accepted forms fast.
std::u16string Item(std::u16string_view name, std::u16string_view reference, std::u16string_view file) {
  return FormatItemLine(name, reference, file);
}

// An item line without its line end, as markup never ended takes it in at the end of the text.
std::u16string TrimmedItem(std::u16string_view name, std::u16string_view reference, std::u16string_view file) {
  std::u16string line = FormatItemLine(name, reference, file);
  // The two units cut are the CR and LF that end a formatted line; the two leading tabs stay. The
  // expected text of an unended comment thus runs to "</item>" and leaves out the line end and the
  // closing tags after it.
  return line.substr(0, line.size() - 2);
}

// Text for failure messages alone. The reason is printed as its enum number, and the file text of
// a carried entry is not printed; the comparison itself is done on the entries, not on this text.
std::string Describe(const CatalogueEntry& entry) {
  if (const auto* item = std::get_if<CatalogueItem>(&entry)) {
    return "item " + Utf16ToUtf8(item->name) + " | " + Utf16ToUtf8(item->reference) + " | " + Utf16ToUtf8(item->file);
  }
  // std::get throws if the variant holds something else, so a further kind of entry would need a
  // branch of its own before this.
  const auto& verbatim = std::get<VerbatimItem>(entry);
  return "verbatim " + std::to_string(static_cast<int>(verbatim.reason)) + " " + Utf16ToUtf8(verbatim.text);
}

// Two things are checked for each row: that the text gives exactly the expected entries in the
// order they stand, and that each entry survives being written and read again. The second keeps
// repeated rewrites from changing an item a little more each time.
TEST(ParseCatalogueText, ReadsEveryItemElementInAnyFormAndKeepsWhatItCannotRebuild) {
  // A name may have 12 units, or 13 when the first is the "/" prefix. Both strings are therefore
  // used with and without it: "/" + n12 is still rebuilt, while n13 and "/" + n13 are carried as
  // they stood.
  const std::u16string n12(12, u'n');
  const std::u16string n13(13, u'n');
  struct Case {
    const char* what;
    std::u16string text;
    Entries expected;
  };
  // The limits are tried on both sides: a reference of 6 units ("falsee") is rebuilt and one of 7
  // ("falsees") is carried, a file text of 24 is rebuilt and one of 25 is carried. White space
  // before the point where an unended element stops is dropped from the entry: content "x"
  // followed by two spaces and the end of the text gives "x". The closing tags of the tab and the
  // root never become part of an entry, even when unended markup runs over them, since a rewrite
  // puts its own footer after the entries.
  const Case cases[] = {
      {"the program's own form", Item(u"hi", u"false", u"abc"), {Rebuilt(u"hi", u"false", u"abc")}},
      {"two on a line",
       u"<item name=\"a\" reference=\"1\">f1</item><item name=\"b\" reference=\"2\">f2</item>",
       {Rebuilt(u"a", u"1", u"f1"), Rebuilt(u"b", u"2", u"f2")}},
      {"single quotes", u"<item name='a' reference='b'>f</item>", {Rebuilt(u"a", u"b", u"f")}},
      {"spaces around and between", u"<item  name = \"a\"\t reference= 'b' >f</item >", {Rebuilt(u"a", u"b", u"f")}},
      {"reference first", u"<item reference=\"b\" name=\"a\">f</item>", {Rebuilt(u"a", u"b", u"f")}},
      {"over lines", u"<item\r\n  name=\"a\"\n  reference=\"b\"\r>f</item>", {Rebuilt(u"a", u"b", u"f")}},
      {"beyond a long line's 127th unit", std::u16string(250, u' ') + Item(u"a", u"b", u"f"), {Rebuilt(u"a", u"b", u"f")}},
      {"fields at their limits",
       Item(n12, u"falsee", std::u16string(24, u'f')),
       {Rebuilt(n12, u"falsee", std::u16string(24, u'f'))}},
      {"a prefixed name at its limit", Item(u"/" + n12, u"f", u"a"), {Rebuilt(u"/" + n12, u"f", u"a")}},
      {"empty fields", Item(u"", u"", u""), {Rebuilt(u"", u"", u"")}},
      {"quotes, ampersands and > inside values",
       u"<item name=\"'&amp;>\" reference=\"b\">f>g</item>",
       {Rebuilt(u"'&amp;>", u"b", u"f>g")}},
      // Past the limits: carried as they stood.
      {"a name of 13",
       u"<item name=\"" + n13 + u"\" reference=\"f\">t</item>",
       {Verbatim(u"<item name=\"" + n13 + u"\" reference=\"f\">t</item>", u"t", VerbatimReason::LongField)}},
      {"a prefixed name of 14",
       u"<item name=\"/" + n13 + u"\" reference=\"f\">t</item>",
       {Verbatim(u"<item name=\"/" + n13 + u"\" reference=\"f\">t</item>", u"t", VerbatimReason::LongField)}},
      {"a reference of 7",
       u"<item name=\"n\" reference=\"falsees\">t</item>",
       {Verbatim(u"<item name=\"n\" reference=\"falsees\">t</item>", u"t", VerbatimReason::LongField)}},
      {"a file text of 25",
       u"<item name=\"n\" reference=\"f\">" + std::u16string(25, u'f') + u"</item>",
       {Verbatim(u"<item name=\"n\" reference=\"f\">" + std::u16string(25, u'f') + u"</item>", std::u16string(25, u'f'),
                 VerbatimReason::LongField)}},
      // Forms that the rebuilt line cannot hold.
      {"no reference", u"<item name=\"n\">x</item>", {Verbatim(u"<item name=\"n\">x</item>", u"x", VerbatimReason::OtherForm)}},
      {"another attribute",
       u"<item name=\"n\" reference=\"f\" size=\"2\">x</item>",
       {Verbatim(u"<item name=\"n\" reference=\"f\" size=\"2\">x</item>", u"x", VerbatimReason::OtherForm)}},
      {"a name twice",
       u"<item name=\"n\" name=\"m\" reference=\"f\">x</item>",
       {Verbatim(u"<item name=\"n\" name=\"m\" reference=\"f\">x</item>", u"x", VerbatimReason::OtherForm)}},
      {"a double quote in a value",
       u"<item name='a\"b' reference=\"f\">x</item>",
       {Verbatim(u"<item name='a\"b' reference=\"f\">x</item>", u"x", VerbatimReason::OtherForm)}},
      {"a zero unit in a value",
       u"<item name=\"x\0y\" reference=\"f\">z</item>"s,
       {Verbatim(u"<item name=\"x\0y\" reference=\"f\">z</item>"s, u"z", VerbatimReason::OtherForm)}},
      {"a line break in the file text",
       u"<item name=\"n\" reference=\"f\">\r\nx\r\n</item>",
       {Verbatim(u"<item name=\"n\" reference=\"f\">\r\nx\r\n</item>", u"\r\nx\r\n", VerbatimReason::OtherForm)}},
      {"no content",
       u"<item name=\"n\" reference=\"f\"/>",
       {Verbatim(u"<item name=\"n\" reference=\"f\"/>", std::nullopt, VerbatimReason::OtherForm)}},
      // Start tags that are none: as far as the end tag, or up to the next element or end tag.
      {"the name's quote is the reference's",
       u"<item name=\"open reference=\"false\">x</item>",
       {Verbatim(u"<item name=\"open reference=\"false\">x</item>", std::nullopt, VerbatimReason::Unreadable)}},
      {"a value without quotes",
       u"<item name=n reference=\"f\">x</item>\r\n" + Item(u"a", u"b", u"c"),
       {Verbatim(u"<item name=n reference=\"f\">x</item>", std::nullopt, VerbatimReason::Unreadable), Rebuilt(u"a", u"b", u"c")}},
      {"a < in a value",
       u"<item name=\"a<b\" reference=\"c\">f</item>",
       {Verbatim(u"<item name=\"a<b\" reference=\"c\">f</item>", std::nullopt, VerbatimReason::Unreadable)}},
      {"a start tag cut short",
       u"<item name=\"a\" \r\n" + Item(u"b", u"c", u"d"),
       {Verbatim(u"<item name=\"a\"", std::nullopt, VerbatimReason::Unreadable), Rebuilt(u"b", u"c", u"d")}},
      {"a start tag at the very end", u"<images><item", {Verbatim(u"<item", std::nullopt, VerbatimReason::Unreadable)}},
      // Written back with a line end after it, "<item" would begin an element: it begins one here.
      {"a start tag right before another tag",
       u"<item x <item</tab>",
       {Verbatim(u"<item x", std::nullopt, VerbatimReason::Unreadable),
        Verbatim(u"<item", std::nullopt, VerbatimReason::Unreadable)}},
      // Content not followed by its end tag: up to the next tag.
      {"no end tag",
       u"\t\t<item name=\"n\" reference=\"false\">x\r\n\t</tab>\r\n",
       {Verbatim(u"<item name=\"n\" reference=\"false\">x", u"x", VerbatimReason::Unended)}},
      {"no end tag before the end",
       u"<item name=\"n\" reference=\"false\">x  ",
       {Verbatim(u"<item name=\"n\" reference=\"false\">x", u"x", VerbatimReason::Unended)}},
      {"other elements", u"<images><itemx name=\"a\" reference=\"b\">f</itemx><items/><tab name=\"my emoticon\">", {}},
      // Markup inside an item: the item runs to its real end tag and is carried as it stood.
      {"a CDATA section",
       u"<item name=\"cd\" reference=\"false\"><![CDATA[pic_cd]]></item>",
       {Verbatim(u"<item name=\"cd\" reference=\"false\"><![CDATA[pic_cd]]></item>", u"pic_cd", VerbatimReason::OtherForm)}},
      {"a CDATA section holding an end tag",
       u"<item name=\"cd\" reference=\"false\"><![CDATA[a<b></item>]]></item>",
       {Verbatim(u"<item name=\"cd\" reference=\"false\"><![CDATA[a<b></item>]]></item>", u"a<b></item>",
                 VerbatimReason::OtherForm)}},
      {"a comment",
       u"<item name=\"c\" reference=\"false\">pic<!-- a < b </item> --></item>",
       {Verbatim(u"<item name=\"c\" reference=\"false\">pic<!-- a < b </item> --></item>", u"pic", VerbatimReason::OtherForm)}},
      {"a processing instruction",
       u"<item name=\"p\" reference=\"false\"><?note x<y?>pic</item>",
       {Verbatim(u"<item name=\"p\" reference=\"false\"><?note x<y?>pic</item>", u"pic", VerbatimReason::OtherForm)}},
      {"a comment in an element whose start tag cannot be read",
       u"<item name=n><!-- " + Item(u"off", u"false", u"x") + u" --></item>",
       {Verbatim(u"<item name=n><!-- " + Item(u"off", u"false", u"x") + u" --></item>", std::nullopt,
                 VerbatimReason::Unreadable)}},
      // Without the end tag, the element stops before its markup, which stands between items.
      {"markup, then no end tag",
       u"<item name=\"n\" reference=\"false\">x <!-- y -->\r\n\t</tab>",
       {Verbatim(u"<item name=\"n\" reference=\"false\">x", u"x", VerbatimReason::Unended),
        Verbatim(u"<!-- y -->", std::nullopt, VerbatimReason::Markup)}},
      {"a CDATA section never ended",
       u"<item name=\"n\" reference=\"false\"><![CDATA[x</item>" + Item(u"a", u"b", u"c") + u"\t</tab>\r\n</images>\r\n",
       {Verbatim(u"<item name=\"n\" reference=\"false\">", u"", VerbatimReason::Unended),
        Verbatim(u"<![CDATA[x</item>" + TrimmedItem(u"a", u"b", u"c"), std::nullopt, VerbatimReason::Markup)}},
      {"markup, then an element whose start tag cannot be read",
       u"<item name=n <!-- y --></tab>",
       {Verbatim(u"<item name=n", std::nullopt, VerbatimReason::Unreadable),
        Verbatim(u"<!-- y -->", std::nullopt, VerbatimReason::Markup)}},
      // Markup between items: an entry of its own, whatever it holds.
      {"a comment holding an item",
       Item(u"a", u"b", u"c") + u"<!-- <item name=\"off\" reference=\"false\">x</item> -->" + Item(u"d", u"e", u"f"),
       {Rebuilt(u"a", u"b", u"c"),
        Verbatim(u"<!-- <item name=\"off\" reference=\"false\">x</item> -->", std::nullopt, VerbatimReason::Markup),
        Rebuilt(u"d", u"e", u"f")}},
      {"a processing instruction and a CDATA section",
       u"<?pi <item?><![CDATA[<item name=\"off\" reference=\"false\">x</item>]]>",
       {Verbatim(u"<?pi <item?>", std::nullopt, VerbatimReason::Markup),
        Verbatim(u"<![CDATA[<item name=\"off\" reference=\"false\">x</item>]]>", std::nullopt, VerbatimReason::Markup)}},
      {"a comment never ended",
       u"<images><tab>" + Item(u"a", u"b", u"c") + u"<!-- " + Item(u"off", u"false", u"x") + u"\t</tab>\r\n</images>\r\n",
       {Rebuilt(u"a", u"b", u"c"),
        Verbatim(u"<!-- " + TrimmedItem(u"off", u"false", u"x"), std::nullopt, VerbatimReason::Markup)}},
      // Before and after the root: carried into the tab, but for the declaration.
      {"markup around the root",
       u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><!-- before --><images></images><?after x?>",
       {Verbatim(u"<!-- before -->", std::nullopt, VerbatimReason::Markup),
        Verbatim(u"<?after x?>", std::nullopt, VerbatimReason::Markup)}},
      {"a declaration never ended hides nothing", u"<?xml version=\"1.0\"" + Item(u"a", u"b", u"c"), {Rebuilt(u"a", u"b", u"c")}},
  };
  for (const auto& c : cases) {
    const Entries entries = ParseCatalogueText(c.text);
    // An ASSERT, because the loop below indexes both lists by the same number; with fewer expected
    // entries it would read past their end.
    ASSERT_EQ(entries.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i], c.expected[i]) << c.what << ": " << Describe(entries[i]) << " for " << Describe(c.expected[i]);
      // The line written for an entry reads back as the same entry.
      const auto* item = std::get_if<CatalogueItem>(&entries[i]);
      // Each kind has its own way back to a line: three fields go through the item formatter,
      // while a carried entry goes through the formatter that keeps its text. Taking the wrong one
      // would make std::get throw or lose the original spelling.
      const std::u16string line = item != nullptr ? Item(item->name, item->reference, item->file)
                                                  : FormatVerbatimLine(std::get<VerbatimItem>(entries[i]));
      // The line is set between the real header and footer because its surroundings matter. An
      // unended item or comment must stop before the footer's closing tags, and neither header nor
      // footer may add an entry, so exactly one entry has to come back.
      EXPECT_EQ(ParseCatalogueText(std::u16string(kCatalogueHeader) + line + std::u16string(kCatalogueFooter)),
                Entries{entries[i]})
          << c.what;
    }
  }
}

// Whether an item is the program's own depends on its file text, not on how it was read: a rebuilt
// item and a carried one with the same file text are judged alike. Where the start tag is
// unreadable there is no file text, and the item counts as foreign even though the pattern can be
// seen in its source. This way an item that is not understood is kept rather than removed.
TEST(ParseCatalogueText, GeneratedItemsAreToldByTheirFileTextAlone) {
  struct Case {
    std::u16string text;
    bool generated;
  };
  // The fourth row has no end tag, so its content stops before the line break and is still exactly
  // "_QV!0376E6E7". The lower-case "_qv!" row shows that the comparison regards case.
  const Case cases[] = {
      {Item(u"가", u"false", u"_QV!0376E6E7"), true},
      {u"<item name=\"가\" reference=\"false\" x=\"y\">_QV!0376E6E7</item>", true},  // carried as it stood, but ours
      {u"<item name=\"" + std::u16string(13, u'n') + u"\" reference=\"false\">_QV!0376E6E7</item>", true},
      {u"<item name=\"가\" reference=\"false\">_QV!0376E6E7\r\n</tab>", true},
      {Item(u"가", u"false", u"_qv!0376E6E7"), false},
      {Item(u"가", u"false", u"_Qoo"), false},
      {u"<item name=\"open reference=\"false\">_QV!0376E6E7</item>", false},  // its content cannot be told
  };
  for (const auto& c : cases) {
    const Entries entries = ParseCatalogueText(c.text);
    // Must hold before entries[0] is read: a row that gave no entry would otherwise index an empty
    // vector.
    ASSERT_EQ(entries.size(), 1u) << Utf16ToUtf8(c.text);
    EXPECT_EQ(IsGenerated(entries[0]), c.generated) << Utf16ToUtf8(c.text);
  }
  CatalogueRead read;
  read.entries =
      ParseCatalogueText(Item(u"a", u"b", u"c") + Item(u"가", u"false", u"_QV!0376E6E7") + u"<item name=\"n\">x</item>");
  // Of the three entries one is generated. The other two count as foreign although one is rebuilt
  // and the other, lacking a reference, is carried as it stood: 3 - 1 = 2.
  EXPECT_EQ(read.ForeignCount(), 2u);
}

// A reader that found nothing has to say whether the file was missing, was not a file, or held no
// text, since an empty list of entries alone would look the same for each. A file of zero bytes is
// set apart from these: it is read without an error.
TEST(ReadCatalogueFile, TellsWhyACatalogueGaveNothing) {
  test::TempDir dir;
  const fs::path file = dir.path() / "emoticons_u.sm";
  struct Case {
    const char* what;
    std::function<void()> make;
    std::errc error;
  };
  // The length 9 counts the leading zero byte and the eight characters of "<images>". Without it
  // the string would be built up to the first zero and come out empty, which is the case tested at
  // the end and gives no error.
  const Case cases[] = {
      {"missing", [] {}, std::errc::no_such_file_or_directory},
      {"a folder", [&] { fs::create_directory(file); }, std::errc::is_a_directory},
      {"no text", [&] { test::WriteBytes(file, std::string("\0<images>", 9)); }, std::errc::illegal_byte_sequence},
  };
  for (const auto& c : cases) {
    // Each row starts with nothing at the path. remove_all takes a file, a folder or nothing at
    // all, so it clears whatever the row before left, and the "missing" row needs no step of its
    // own.
    fs::remove_all(file);
    c.make();
    const CatalogueRead read = ReadCatalogueFile(file);
    // std::errc is an error condition, so this compares by meaning: the system's own code for the
    // same failure matches on each platform, whatever its number.
    EXPECT_EQ(read.error, c.error) << c.what;
    EXPECT_TRUE(read.entries.empty()) << c.what;
  }
  fs::remove_all(file);
  test::WriteBytes(file, "");
  const CatalogueRead empty = ReadCatalogueFile(file);
  EXPECT_FALSE(empty.error);
  EXPECT_TRUE(empty.bytes.empty());
}

// A catalogue of 50 foreign items in UTF-16LE, with its mark.
std::u16string FiftyItems() {
  // The result is text in code units. The byte order and the mark are added where it is encoded,
  // which lets one text serve for UTF-16 in both orders, UTF-8 and the code page.
  std::u16string items;
  // Names run from n0 to n49 and file texts from pic0 to pic49, at most 3 and 5 units long. They
  // lie well within the field limits, so all 50 are read as rebuilt items, and the count of 50 in
  // the table below rests on that.
  for (int i = 0; i < 50; ++i)
    items += Item(u"n" + Utf8ToUtf16(std::to_string(i)), u"false", u"pic" + Utf8ToUtf16(std::to_string(i)));
  return std::u16string(kCatalogueHeader) + items + std::u16string(kCatalogueFooter);
}

// Damage at the very start that shifts or mislabels the whole text may be seen through, and then
// every item must come out. Where part of the items would be lost, the catalogue is refused whole:
// a rewrite based on a partial list would drop the rest for good.
TEST(ParseCatalogueBytes, ADamagedStartIsReadWhenItCanBeToldAndRefusedWhenNot) {
  const std::u16string text = FiftyItems();
  const std::string good = test::Utf16Le(text);
  std::string garbage = good;
  std::uint32_t seed = 12345;
  // A fixed seed gives the same bytes on every run. The unsigned product wraps at 32 bits, which
  // is well defined, and the top 8 bits become the byte: the first state is 3554416254, so the
  // first byte is 0xD3 and the mark is gone as well. An item line takes about 100 bytes, so 512
  // bytes spoil only the beginning and most items still stand after it.
  for (std::size_t i = 0; i < 512; ++i) garbage[i] = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
  // The lengths 25 and 12 are needed because these literals hold zero bytes, where a string built
  // from a plain pointer would end. They have to be changed along with the literals.
  const std::string png = "\x89PNG\r\n\x1A\n"s +
                          std::string("\0\0\0\x0DIHDR\0\0\0\x10\0\0\0\x10\x08\x02\0\0\0\x90\x91\x68\x36", 25) +
                          std::string(200, '\x5A') + std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
  std::string badCodePage = Utf16ToAnsi(text);
  // The two bytes go in front of the first "pic7", inside the file text of the eighth item. The
  // rest of the catalogue stays valid, so this shows that a single undefined pair is enough to
  // refuse it.
  badCodePage.insert(badCodePage.find("pic7"), "\xB0\x20");  // a lead byte without its trail byte
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t items;  // read when there is no error
    std::optional<CatalogueDamage> error;
  };
  // One extra byte right after the mark moves the whole text by one, and all 50 items are still
  // expected. The same byte in the middle leaves the first half readable and the second half
  // shifted, which must give an error and not half the items. The last rows hold no item and no
  // damage either: an empty catalogue, a lone mark, white space or an item inside a comment are
  // read without an error.
  const Case cases[] = {
      {"the first 512 bytes overwritten", garbage, 0, CatalogueDamage::kItemsUnreadable},
      {"a stray byte after FF FE", good.substr(0, 2) + "\x7F" + good.substr(2), 50, std::nullopt},
      {"a stray zero byte after FF FE", good.substr(0, 2) + "\0"s + good.substr(2), 50, std::nullopt},
      {"a stray byte after FE FF", "\xFE\xFF\x01" + test::Utf16Be(text, false), 50, std::nullopt},
      {"EF BB BF before FF FE", "\xEF\xBB\xBF" + good, 50, std::nullopt},
      {"EF BB BF before UTF-16 without its mark", "\xEF\xBB\xBF" + test::Utf16Le(text, false), 50, std::nullopt},
      {"FF FE before UTF-8", "\xFF\xFE" + Utf16ToUtf8(text), 0, CatalogueDamage::kItemsUnreadable},
      {"FF FE before UTF-16BE", "\xFF\xFE" + test::Utf16Be(text, false), 0, CatalogueDamage::kItemsUnreadable},
      {"a picture written over it", png, 0, CatalogueDamage::kNotACatalogue},
      {"code page bytes that CP949 does not define", badCodePage, 0, CatalogueDamage::kInvalidCodePage},
      {"a byte put in among the items", good.substr(0, good.size() / 2 + 1) + "\x41" + good.substr(good.size() / 2 + 1), 0,
       CatalogueDamage::kItemsUnreadable},
      {"a byte lost among the items", good.substr(0, good.size() / 2 + 1) + good.substr(good.size() / 2 + 2), 0,
       CatalogueDamage::kItemsUnreadable},
      {"a byte put in among the items of UTF-16BE",
       "\xFE\xFF" + test::Utf16Be(text, false).insert(test::Utf16Be(text, false).size() / 2, "\x41"), 0,
       CatalogueDamage::kItemsUnreadable},
      {"an empty catalogue", test::Utf16Le(test::CatalogueOf(u"")), 0, std::nullopt},
      {"a mark alone", "\xFF\xFE", 0, std::nullopt},
      {"a UTF-8 mark and white space", "\xEF\xBB\xBF \r\n", 0, std::nullopt},
      {"white space in UTF-16", test::Utf16Le(u"\r\n  \r\n"), 0, std::nullopt},
      {"an item only inside a comment", test::Utf16Le(test::CatalogueOf(u"<!-- " + Item(u"off", u"false", u"x") + u" -->")), 0,
       std::nullopt},
  };
  for (const auto& c : cases) {
    const CatalogueRead read = ParseCatalogueBytes(c.bytes);
    // The bytes are handed back unchanged in every row, refused ones included, so a caller still
    // has what the file held when there are no entries.
    EXPECT_EQ(read.bytes, c.bytes) << c.what;
    if (c.error) {
      // Compared as an exact code, category and value, so the kinds of damage are told apart from
      // one another and from system errors.
      EXPECT_EQ(read.error, std::error_code(*c.error)) << c.what << ": " << read.error.message();
      EXPECT_TRUE(read.entries.empty()) << c.what;
      continue;
    }
    EXPECT_FALSE(read.error) << c.what << ": " << read.error.message();
    std::size_t items = 0;
    // Only rebuilt items are counted. The comment in the last row is an entry as well, but one
    // carried as markup, so its count stays 0.
    for (const CatalogueEntry& entry : read.entries) items += std::holds_alternative<CatalogueItem>(entry) ? 1 : 0;
    EXPECT_EQ(items, c.items) << c.what;
    if (c.items == 50) {
      // The right number alone would not show a wrongly decoded name, so rows with all 50 items
      // are also compared, entry by entry, with what the undamaged text gives.
      EXPECT_EQ(read.entries, ParseCatalogueText(text)) << c.what;
    }
  }
}

TEST(ReadCatalogueFile, DoesNotFollowALink) {
  // What a link points to is not the account's to read.
  test::TempDir dir;
  const fs::path file = dir.path() / "emoticons_u.sm";
  // The target exists and holds an item, so the error expected below must come from the link
  // itself and not from a missing file.
  test::WriteBytes(dir.path() / "elsewhere", test::Utf16Le(Item(u"a", u"b", u"c")));
  std::error_code ec;
  fs::create_symlink(dir.path() / "elsewhere", file, ec);
  // The test needs a link that is seen as one. Creating it can fail, for example for want of a
  // privilege on Windows, and a system may also report success and show something else; both end
  // the test as skipped, not failed.
  if (ec || !fs::is_symlink(file)) GTEST_SKIP() << "the system makes no file link that it shows as one";
  // This is the error that POSIX open gives for a link when told not to follow it.
  EXPECT_EQ(ReadCatalogueFile(file).error, std::errc::too_many_symbolic_link_levels);
}

using CatalogueFormsTest = test::AccountFolderTest;

// Every form in which others write a catalogue keeps every foreign item through a rewrite.
TEST_F(CatalogueFormsTest, ARewriteKeepsEveryForeignItemWhateverTheCatalogueLooksLike) {
  const std::u16string header(kCatalogueHeader);
  const std::u16string footer(kCatalogueFooter);
  // The one item that RemoveGenerated should take out. It stands last in the common catalogue, so
  // each row built from that also shows that the foreign items before it stay.
  const std::u16string ours = Item(u"가", u"false", u"_QV!0376E6E7");
  const std::u16string theirs = Item(u"hi", u"false", u"abc") + Item(u"/yo", u"false", u"def");
  const std::u16string catalogue = header + theirs + ours + footer;
  // The search goes on after the replacement, not at its start. Doubling a space turns "<item "
  // into "<item  ", which contains "<item " again, so starting over at the same place would never
  // end. With an empty replacement it resumes where the removed text stood, and the text gets
  // shorter each time.
  const auto replaced = [](std::u16string text, std::u16string_view from, std::u16string_view to) {
    for (std::size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
    return text;
  };
  // "hi" gains the prefix, while "/yo" has it already and gets no second one.
  const std::u16string kept = Item(u"/hi", u"false", u"abc") + Item(u"/yo", u"false", u"def");
  // Each of these three lines breaks one limit: a name of 13 units, a file text of 26, a reference
  // of 7. They are written with the two tabs and the CRLF that the rewrite gives a carried line,
  // so the same strings serve as input and as expected output, and the long name stays without the
  // prefix.
  const std::u16string longName = u"\t\t<item name=\"abcdefghijklm\" reference=\"false\">t</item>\r\n";
  const std::u16string longFile = u"\t\t<item name=\"f\" reference=\"false\">" + std::u16string(26, u'x') + u"</item>\r\n";
  const std::u16string longReference = u"\t\t<item name=\"r\" reference=\"falsees\">t</item>\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string items;  // the foreign items after each of two rewrites
  };
  // The UTF-8 and code page rows add an item named 나 that is kept. The other kept items are plain
  // ASCII and read the same in both encodings, and the generated 가 is removed, so without 나 a
  // wrong choice of encoding would not show. In the last row the long items stand among the
  // others, which also checks that the order is kept.
  const Case cases[] = {
      {"LF line ends", test::Utf16Le(replaced(catalogue, u"\r\n", u"\n")), kept},
      {"CR line ends", test::Utf16Le(replaced(catalogue, u"\r\n", u"\r")), kept},
      {"all on one line", test::Utf16Le(replaced(catalogue, u"\r\n", u"")), kept},
      {"UTF-16BE", test::Utf16Be(catalogue), kept},
      {"UTF-16LE without a mark", test::Utf16Le(catalogue, false), kept},
      {"UTF-8 without a mark", Utf16ToUtf8(header + Item(u"나", u"false", u"k") + theirs + ours + footer),
       Item(u"/나", u"false", u"k") + kept},
      {"code page 949", Utf16ToAnsi(header + Item(u"나", u"false", u"k") + theirs + ours + footer),
       Item(u"/나", u"false", u"k") + kept},
      {"single quotes", test::Utf16Le(replaced(catalogue, u"\"", u"'")), kept},
      {"doubled spaces", test::Utf16Le(replaced(replaced(catalogue, u"<item ", u"<item  "), u"\" ", u"\"  ")), kept},
      {"the attributes swapped", test::Utf16Le(header + u"<item reference=\"false\" name=\"hi\">abc</item>" + ours + footer),
       Item(u"/hi", u"false", u"abc")},
      {"fields past the limits", test::Utf16Le(header + longName + theirs + longFile + ours + longReference + footer),
       longName + kept + longFile + longReference},
  };
  for (const auto& c : cases) {
    test::WriteBytes(CataloguePath(Folder()), c.bytes);
    // The second round reads what the first one wrote, with nothing generated left in it. It would
    // catch a prefix added again ("//hi") or a carried line that grows with each rewrite.
    for (int rewrite = 0; rewrite < 2; ++rewrite) {
      ASSERT_TRUE(Make().RemoveGenerated()) << c.what;
      EXPECT_EQ(CatalogueText(), test::CatalogueOf(c.items)) << c.what << ", rewrite " << rewrite;
    }
  }
}

// The check has to find one-character names in whatever form they are written: single quotes,
// attributes swapped, two items on a line. The items named a, b and c are taken out, while "hi"
// and the name past the limit stay.
TEST_F(CatalogueFormsTest, TheCheckCountsEveryOneCharacterItemAndKeepsTheOthers) {
  const std::u16string longName = u"<item name=\"abcdefghijklm\" reference=\"false\">t</item>";
  test::WriteBytes(
      CataloguePath(Folder()),
      test::Utf16Le(u"<images>\n<tab name=\"my emoticon\">\n" + longName + u"<item name='a' reference='false'>f1</item>\n" +
                    u"<item reference=\"false\" name=\"b\">f2</item><item name=\"c\" reference=\"false\">f3</item>\n" +
                    u"<item name=\"hi\" reference=\"false\">abc</item>\n</tab>\n</images>\n"));
  // The pictures are named after the items' file texts, so each item has one on the disk that can
  // be moved or left.
  for (const char* picture : {"f1.bmp", "f2.bmp", "f3.bmp", "abc.bmp", "t.bmp"}) Touch(Folder() / picture);
  // The answer must be there before the check runs, because the check asks its question while it
  // works.
  messages.Answer(IDYES);
  ASSERT_TRUE(CheckExistingEmoticons(Context()));
  ASSERT_EQ(messages.shown.size(), 1u);
  // The message says that 3 one-character emoticons exist already; a form that was not recognised
  // would lower the number.
  EXPECT_NE(messages.shown[0].text.find(u"기존의 한글자 이모티콘이 3개 존재합니다."), std::u16string::npos);
  // Here "hi" is written back without the prefix that RemoveGenerated puts in front of foreign
  // names. The carried item is set on a line of its own with two tabs and CRLF, although the input
  // ended its lines with LF alone.
  EXPECT_EQ(CatalogueText(), test::CatalogueOf(u"\t\t" + longName + u"\r\n" + Item(u"hi", u"false", u"abc")));
  // Pictures of the items taken out are looked for in the Backup folder, and those of the two kept
  // items in their old place, so a check that moved every picture would fail on the next line.
  for (const char* picture : {"f1.bmp", "f2.bmp", "f3.bmp"}) EXPECT_TRUE(fs::exists(Folder() / "Backup" / picture)) << picture;
  for (const char* picture : {"abc.bmp", "t.bmp"}) EXPECT_TRUE(fs::exists(Folder() / picture)) << picture;
}

}  // namespace
}  // namespace rf
