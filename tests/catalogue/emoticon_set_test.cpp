#include "catalogue/emoticon_set.h"

#include <gtest/gtest.h>

#include <set>

#include "subset/default_subset.h"
#include "support/scripted_message_box.h"

namespace rf {
namespace {

class EmoticonSetTest : public ::testing::Test {
 protected:
  // The set sees later changes to `colours`, `slash` and `random`, so these members have to
  // outlive it.
  EmoticonSet Make() { return EmoticonSet(colours, slash, random, CatalogueContext{folder, messages}); }

  GlyphColours colours;
  SlashOption slash;
  RandomGenerator random;
  std::filesystem::path folder = "/nonexistent";
  test::ScriptedMessageBox messages;
};

TEST_F(EmoticonSetTest, StartsWithTheDefaultSubsetInTheStartColour) {
  const EmoticonSet set = Make();
  EXPECT_EQ(set.m_prefix, u'/');
  EXPECT_TRUE(set.SubsetIsDefault());
  EXPECT_EQ(set.Subset(), DefaultSubset);
  EXPECT_EQ(set.Colours().size(), 2906u);
  EXPECT_TRUE(set.Colours().contains(u'/'));
  for (const auto& [c, colour] : set.Colours()) ASSERT_EQ(colour, RGB(255, 40, 138)) << static_cast<int>(c);
}

TEST_F(EmoticonSetTest, BuildsTheMapFromATextWithItsFilters) {
  EmoticonSet set = Make();
  struct Case {
    std::u16string text;
    bool slashChecked;
    std::u16string expectedKeys;
    bool result;
  };
  const Case cases[] = {
      {u"가 나\r\n가", true, u"가나", true},
      {u"   ", true, u"", false},
      {u"/a/", true, u"/a", true},
      {u"/a/", false, u"a", true},
      {u"\u3000", true, u"\u3000", true},                 // the ideographic space is a character
      {u"\U0001F600", true, u"\U0001F600", true},         // two surrogate units, two keys
      {std::u16string(u"가\0나", 3), true, u"가", true},  // the text ends at a terminator
      {u"cba", true, u"abc", true},                       // ascending order of the code
  };
  for (const auto& c : cases) {
    slash.m_checked = c.slashChecked;
    EXPECT_EQ(set.BuildSubset(c.text), c.result);
    std::u16string keys;
    for (const auto& [key, colour] : set.Colours()) keys.push_back(key);
    EXPECT_EQ(keys, c.expectedKeys);
    EXPECT_EQ(set.Subset(), c.text);
  }
  slash.m_checked = false;
  EXPECT_TRUE(set.BuildSubset(DefaultSubset));
  EXPECT_EQ(set.Colours().size(), 2905u);
  EXPECT_FALSE(set.Colours().contains(u'/'));
  EXPECT_FALSE(set.SubsetIsDefault());
}

TEST_F(EmoticonSetTest, RandomColoursDrawOnceForEveryCharacterTaken) {
  EmoticonSet set = Make();
  colours.UsePalette(u"three", {RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0)});
  // Seeded with 38, the generator draws 162, 22942, 11948, 32107, 7593: palette entries 0, 1, 2,
  // 1, 0 (each draw modulo the three colours).
  random.Seed(38);

  ASSERT_TRUE(set.BuildSubset(u"가 가나"));
  EXPECT_EQ(set.ColourOf(u'가'), RGB(1, 0, 0));  // the first draw; the repeated 가 draws the second
  EXPECT_EQ(set.ColourOf(u'나'), RGB(3, 0, 0));  // and keeps its first colour; 나 takes the third

  ASSERT_TRUE(set.AssignColours());  // in ascending order of the key
  EXPECT_EQ(set.ColourOf(u'가'), RGB(2, 0, 0));
  EXPECT_EQ(set.ColourOf(u'나'), RGB(1, 0, 0));

  colours.UsePalette(u"one", {RGB(9, 9, 9)});
  set.AssignColours();
  EXPECT_EQ(set.ColourOf(u'가'), RGB(9, 9, 9));
  EXPECT_EQ(set.ColourOf(u'나'), RGB(9, 9, 9));

  colours.UseColour(RGB(0, 0, 255));
  set.AssignColours();
  EXPECT_EQ(set.ColourOf(u'나'), RGB(0, 0, 255));
}

TEST_F(EmoticonSetTest, ALargeSubsetKeepsEachCharacterOnce) {
  EmoticonSet set = Make();
  std::u16string text;
  // Runs through the 11,172 Hangul syllables from U+AC00 to U+D7A3 almost nine times.
  for (int i = 0; i < 100000; ++i) text.push_back(static_cast<char16_t>(0xAC00 + i % 11172));
  EXPECT_TRUE(set.BuildSubset(text));
  EXPECT_EQ(set.Colours().size(), 11172u);
  EXPECT_EQ(set.Subset().size(), 100000u);
}

TEST_F(EmoticonSetTest, ColourOfACharacterOutsideTheSubsetIsBlackAndAddsNothing) {
  EmoticonSet set = Make();
  set.BuildSubset(u"가");
  // Looking up a missing character must not insert it, as `operator[]` of a map would.
  EXPECT_EQ(set.ColourOf(u'나'), 0u);
  EXPECT_EQ(set.Colours().size(), 1u);
}

// A set made with a subset is the set made with the default one and then given that subset:
// the same characters in the same colours, and the generator where it would be, random palette
// or not.
TEST_F(EmoticonSetTest, ASetMadeWithASubsetIsTheDefaultSetGivenIt) {
  const std::u16string subset = u"가나다abc/";
  for (const bool randomPalette : {false, true}) {
    SCOPED_TRACE(randomPalette ? "random palette" : "one colour");
    GlyphColours palette;
    if (randomPalette) {
      ASSERT_TRUE(palette.UsePalette(u"three", {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)}));
    }
    RandomGenerator stepwise, atOnce;
    stepwise.Seed(1234);
    atOnce.Seed(1234);
    EmoticonSet twoSteps(palette, slash, stepwise, CatalogueContext{folder, messages});
    twoSteps.BuildSubset(subset);
    const EmoticonSet oneStep(palette, slash, atOnce, CatalogueContext{folder, messages}, subset);
    EXPECT_EQ(oneStep.Subset(), twoSteps.Subset());
    EXPECT_EQ(oneStep.Colours(), twoSteps.Colours());
    EXPECT_EQ(atOnce.Next(), stepwise.Next());
  }
}

// The characters of a text that the subset lacks: each once, in the text's order, never a blank,
// a control character or "/" while the "/" option leaves it out, a character of two units whole.
TEST_F(EmoticonSetTest, TellsTheCharactersOfATextThatTheSubsetLacks) {
  EmoticonSet set = Make();
  struct Case {
    std::u16string text;
    bool slashChecked;
    std::u16string lacking;
  };
  const Case cases[] = {
      {u"똠가뷁 똠\r\n뷁", true, u"똠뷁"},
      {u"그대가 곁에 있어도", true, u""},
      {u"/\t\u3000\u00A0", true, u"\u3000\u00A0"},
      {u"a/b", false, u""},
      {u"\U0001F600\U0001F600", true, u"\U0001F600"},
  };
  for (const Case& c : cases) {
    slash.m_checked = c.slashChecked;
    EXPECT_EQ(set.Lacking(c.text), c.lacking);
    for (const char16_t u : c.text) EXPECT_EQ(set.Lacks(u), c.lacking.find(u) != std::u16string::npos) << int{u};
  }
  slash.m_checked = true;
  EXPECT_EQ(set.LackingFrom(u"가나\r\n", u"가다라다나"), u"다라");
  EXPECT_EQ(set.LackingFrom(std::u16string(u"가\0나", 3), u"나"), u"나");  // the subset ends at a terminator

  // A subset holding one unit of a pair still lacks the character that has the other.
  set.BuildSubset(u"\U0001F600");
  EXPECT_EQ(set.Lacking(u"\U0001F601"), u"\U0001F601");
}

// Adding puts what the subset lacks after its own text; adding the same again changes nothing.
TEST_F(EmoticonSetTest, AddsTheCharactersItLacksAfterItsOwnOnce) {
  EmoticonSet set = Make();
  EXPECT_TRUE(set.AddCharacters(u"똠가뷁\n"));
  EXPECT_EQ(set.Subset(), std::u16string(DefaultSubset) + u"똠뷁");
  EXPECT_EQ(set.Colours().size(), 2908u);
  EXPECT_TRUE(set.Colours().contains(u'똠') && set.Colours().contains(u'뷁'));
  EXPECT_FALSE(set.AddCharacters(u"뷁똠"));
  EXPECT_EQ(set.Subset(), std::u16string(DefaultSubset) + u"똠뷁");

  set.BuildSubset(u"가\r\n나");
  EXPECT_TRUE(set.AddCharacters(u"다"));
  EXPECT_EQ(set.Subset(), u"가\r\n나다");
}

// Palette colours drawn in key order are named by the generator's state before the draw: drawn
// again from it they are the same. A walk of the subset's text draws them otherwise, and then
// no seed names them until the subset is confirmed, which draws them in key order again.
TEST_F(EmoticonSetTest, APaletteDrawInKeyOrderIsNamedByItsSeed) {
  EmoticonSet set = Make();
  colours.UsePalette(u"many", {RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), RGB(4, 0, 0), RGB(5, 0, 0)});
  set.BuildSubset(u"가나다라마바사");
  EXPECT_EQ(set.ColourSeed(), std::nullopt);
  random.Seed(12345);
  set.AssignColours();
  EXPECT_EQ(set.ColourSeed(), 12345u);
  const auto drawn = set.Colours();
  set.AssignColours();  // other colours, from where the generator stands now
  EXPECT_NE(set.Colours(), drawn);
  set.ColourFromSeed(12345);
  EXPECT_EQ(set.Colours(), drawn);

  ASSERT_TRUE(set.ConfirmSubset(u"사바마라다나가"));  // the same characters in another order
  const std::optional<std::uint32_t> seed = set.ColourSeed();
  ASSERT_TRUE(seed);
  const auto confirmed = set.Colours();
  set.ColourFromSeed(*seed);
  EXPECT_EQ(set.Colours(), confirmed);

  colours.UseColour(RGB(0, 0, 9));  // one colour: every seed gives it
  set.ConfirmSubset(u"가");
  EXPECT_EQ(set.ColourOf(u'가'), RGB(0, 0, 9));
}

}  // namespace
}  // namespace rf
