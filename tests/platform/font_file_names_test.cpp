/*
 * Checks how the family names of a font are read from its bytes and how a font is rewritten under
 * another name. Fixture fonts go through FamilyNamesOfFontFile or FamilyNamesOfFontData, and
 * Described flattens the result to strings that compare in one step. The renaming tests feed the
 * output of WithFamilyName back into the readers, so writer and readers are held to the same
 * names. The last test also adds the renamed file to the font table and removes it again within
 * each pass.
 */
#include "platform/gdi/font_file_names.h"

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/text.h"
#include "support/files.h"
#include "support/fonts.h"
#include "support/temp_dir.h"

namespace rf::gdi {
namespace {

namespace fs = std::filesystem;

const fs::path kTestFonts = RUNEFACE_TEST_FONTS;

std::vector<std::uint8_t> BytesOf(const fs::path& file) {
  const std::string bytes = test::ReadBytes(file);
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// Each face as "preferred (english): family|family".
std::vector<std::string> Described(const std::vector<FaceFamilyNames>& faces) {
  // A space goes before each family, so a face without families ends at the colon.
  std::vector<std::string> described;
  for (const auto& face : faces) {
    std::string text = Utf16ToUtf8(face.preferred) + " (" + Utf16ToUtf8(face.english) + "):";
    for (const auto& family : face.families) text += " " + Utf16ToUtf8(family);
    described.push_back(text);
  }
  return described;
}

TEST(FontFileNames, ReadsTheFamilyNamesOfEveryFaceInTheFileOrder) {
  struct Case {
    fs::path file;
    std::vector<std::string> faces;
  };
  // The two pair files hold the same faces in opposite order, so a reader that sorted them would
  // fail one case. In the gothic face the Korean name is preferred although the English one comes
  // first among the families.
  const Case cases[] = {
      {kTestFonts / "gothic.ttf", {"RF 고딕 (RF Gothic): RF Gothic RF 고딕"}},
      {kTestFonts / "batang.otf", {"RF Batang (RF Batang): RF Batang"}},  // CFF outlines
      {kTestFonts / "pair.ttc", {"RF 고딕 (RF Gothic): RF Gothic RF 고딕", "RF Batang (RF Batang): RF Batang"}},
      {kTestFonts / "pair.otc", {"RF Batang (RF Batang): RF Batang", "RF 고딕 (RF Gothic): RF Gothic RF 고딕"}},
      {test::kNanumGothic, {"나눔고딕 (NanumGothic): NanumGothic 나눔고딕"}},
      {kTestFonts / "gothic.woff", {}},  // compressed tables are not read here
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Described(FamilyNamesOfFontFile(c.file)), c.faces) << c.file;
  }
}

TEST(FontFileNames, DataThatIsNoWholeFontHasNoFaces) {
  const std::vector<std::uint8_t> font = BytesOf(kTestFonts / "gothic.ttf");
  ASSERT_FALSE(font.empty());
  // An sfnt header takes 12 bytes and each table record 16, so 40 bytes end 12 bytes into the
  // second record. Half the file keeps the directory but loses data that it points to.
  const std::vector<std::uint8_t> cases[] = {
      {},
      {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'},
      std::vector<std::uint8_t>(font.begin(), font.begin() + 40),               // the directory cut short
      std::vector<std::uint8_t>(font.begin(), font.begin() + font.size() / 2),  // tables cut off
  };
  for (const auto& data : cases) EXPECT_TRUE(FamilyNamesOfFontData(data).empty()) << data.size() << " bytes";
  EXPECT_TRUE(FamilyNamesOfFontFile(kTestFonts / "missing.ttf").empty());
}

TEST(FontFileNames, AFaceAnswersToAnyOfItsFamilyNamesInAnyCase) {
  const auto faces = FamilyNamesOfFontFile(kTestFonts / "gothic.ttf");
  ASSERT_EQ(faces.size(), 1u);
  for (const std::u16string_view name : {u"RF Gothic", u"rf gothic", u"RF 고딕"}) EXPECT_TRUE(AnswersTo(faces[0], name));
  // "RF" begins both family names, yet a prefix is no match.
  for (const std::u16string_view name : {u"RF Batang", u"RF", u""}) EXPECT_FALSE(AnswersTo(faces[0], name));
  // A name longer than a face name answers also as cut to 31 units.
  const FaceFamilyNames longName{{u"A family name of more than thirty-one units"}, {}, {}};
  // The stored name has 43 units; the one asked for is its first 31, since a LOGFONTW face name
  // holds 32 with its closing zero.
  EXPECT_TRUE(AnswersTo(longName, u"A family name of more than thir"));
}

// The renamed font is still a font that the drawing layer reads, and known by the new name only.
TEST(FontFileNames, AFontCanBeGivenAnotherFamilyName) {
  const std::vector<std::uint8_t> font = BytesOf(kTestFonts / "gothic.ttf");
  const std::vector<std::uint8_t> renamed = WithFamilyName(font, u"다른 이름 Renamed");
  ASSERT_FALSE(renamed.empty());
  EXPECT_EQ(renamed.size() % 4, 0u);
  // One name stands in all three places: neither the old English nor the old Korean name is left.
  EXPECT_EQ(Described(FamilyNamesOfFontData(renamed)),
            std::vector<std::string>{"다른 이름 Renamed (다른 이름 Renamed): 다른 이름 Renamed"});
  EXPECT_EQ(FamilyNameOfFontData(renamed), u"다른 이름 Renamed");

  EXPECT_TRUE(WithFamilyName(BytesOf(kTestFonts / "pair.ttc"), u"Name").empty());  // collections keep their names
  EXPECT_TRUE(WithFamilyName(font, u"").empty());
  // 32 units are one too many for a face name: the call refuses them and does not cut them.
  EXPECT_TRUE(WithFamilyName(font, std::u16string(32, u'x')).empty());
  EXPECT_TRUE(WithFamilyName(std::vector<std::uint8_t>{1, 2, 3}, u"Name").empty());
}

// Found by fuzzing (tests/data/fuzz/family-of-zero-units.eot): a family name of zero units gave a
// face name that chose no font, and one with a zero unit inside a name that chose another.
TEST(FontFileNames, AFamilyNameEndsAtItsFirstZeroUnit) {
  const std::vector<std::uint8_t> font = BytesOf(kTestFonts / "gothic.ttf");
  const test::TempDir dir;
  // The length 7 (2 + 1 + 4) is given because a string built from the pointer alone would stop at
  // the zero.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {std::u16string(u"RF\0Zero", 7), u"RF"},
      {std::u16string(9, u'\0'), u""},
  };
  for (const auto& [stored, read] : cases) {
    SCOPED_TRACE(Utf16ToUtf8(read));
    const std::vector<std::uint8_t> renamed = WithFamilyName(font, stored);
    ASSERT_FALSE(renamed.empty());
    const auto faces = FamilyNamesOfFontData(renamed);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0].preferred, read);
    // A nameless font still counts as one face, but its family list is empty and holds no empty
    // string.
    EXPECT_EQ(faces[0].families, read.empty() ? std::vector<std::u16string>{} : std::vector<std::u16string>{read});
    EXPECT_EQ(FamilyNameOfFontData(renamed), read);

    const fs::path file = dir.path() / (read.empty() ? "nameless.ttf" : "named.ttf");
    test::WriteBytes(file, std::string(renamed.begin(), renamed.end()));
    // Adding succeeds even for the nameless font, so a caller learns of the lack only from the
    // face names.
    ASSERT_NE(AddFontResourceW(file), 0);
    EXPECT_EQ(GetFontResourceFaceNames(file), read.empty() ? std::vector<std::u16string>{} : std::vector<std::u16string>{read});
    EXPECT_TRUE(RemoveFontResourceW(file));
  }
}

}  // namespace
}  // namespace rf::gdi
