#include "catalogue/fallback_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"

namespace rf {
namespace {

using enum gdi::UnitFace;

// Which characters count as drawn by the fallback face or as lacking: only applied ones for the
// first, only those not applied, and only without a fallback face, for the second.
TEST(FallbackReport, SortsTheCharactersByFaceAndOutcome) {
  struct Case {
    const char* name;
    bool noFallback;
    std::u16string_view notApplied;
    std::u16string_view drawn;
    std::u16string_view lacking;
  };
  // A and B are the font's own, 가 and 나 the fallback face's (in no face without one), 다 and 라 in
  // no face.
  const std::u16string_view pictured = u"A가나다라B";
  const std::vector<gdi::UnitFace> withFallback = {Own, Fallback, Fallback, Missing, Missing, Own};
  const std::vector<gdi::UnitFace> withoutFallback = {Own, Missing, Missing, Missing, Missing, Own};
  const Case cases[] = {
      {"every one applied", false, u"", u"가나", u""},
      {"some not applied", false, u"나다B", u"가", u""},
      {"no fallback face", true, u"가나다라", u"", u"가나다라"},
      {"no fallback face, a lacking one drawn all the same", true, u"다", u"", u"다"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FallbackReport report =
        ReportFallback(pictured, c.noFallback ? withoutFallback : withFallback, c.notApplied, c.noFallback);
    EXPECT_EQ(report.drawn, c.drawn);
    EXPECT_EQ(report.lacking, c.lacking);
  }
}

TEST(FallbackReport, SaysHowManyAndWhichCuttingALongListShort) {
  EXPECT_EQ(FallbackMessage({}, u"바탕"), u"");
  EXPECT_EQ(FallbackMessage({u"가\u200B", u""}, u"바탕"), u"\n\n2개는 대체 글꼴(바탕)로 그렸습니다.\n가 U+200B");
  EXPECT_EQ(FallbackMessage({u"", u"가나"}, u""), u"\n\n2개는 글꼴에 없어 적용되지 않았습니다(대체 글꼴 없음).\n가나");

  std::u16string many;
  for (char16_t c = u'가'; many.size() < 45; ++c) many.push_back(c);
  const std::u16string message = FallbackMessage({many, many}, u"굴림");
  const std::u16string listed = many.substr(0, 40) + u" … 외 5개";
  EXPECT_EQ(message, u"\n\n45개는 대체 글꼴(굴림)로 그렸습니다.\n" + listed +
                         u"\n\n45개는 글꼴에 없어 적용되지 않았습니다(대체 글꼴 없음).\n" + listed);

  // A character of two units at the cut is listed whole or not at all.
  const std::u16string pairs = std::u16string(39, u'가') + u"\U0001F600\U0001F600";
  EXPECT_EQ(FallbackMessage({pairs, u""}, u"굴림"),
            u"\n\n43개는 대체 글꼴(굴림)로 그렸습니다.\n" + std::u16string(39, u'가') + u" … 외 4개");
}

}  // namespace
}  // namespace rf
