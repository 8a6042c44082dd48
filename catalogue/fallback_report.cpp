/*
 * Sorts Apply's characters by what became of them and words the result for the user.
 * ReportFallback walks the pictured characters, their faces and those left out side by side;
 * FallbackMessage turns its report into paragraphs, with long lists cut by ShortList. Nothing is
 * kept between the calls, and an empty report gives an empty message.
 */
#include "catalogue/fallback_report.h"

#include "catalogue/shown_characters.h"
#include "platform/text.h"

namespace rf {

namespace {

// A message lists this many characters at most, then how many more there are.
constexpr std::size_t kListedAtMost = 40;

std::u16string Number(std::size_t value) { return Utf8ToUtf16(std::to_string(value)); }

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

std::u16string ShortList(std::u16string_view characters) {
  if (characters.size() <= kListedAtMost) return ShownCharacters(characters);
  std::size_t cut = kListedAtMost;
  // With 45 units and a high surrogate at index 39, the cut falls to 39 and the message counts 6
  // more.
  if (IsHighSurrogate(characters[cut - 1])) --cut;  // a pair stays whole
  return ShownCharacters(characters.substr(0, cut)) + u" … 외 " + Number(characters.size() - cut) + u"개";
}

}  // namespace

FallbackReport ReportFallback(std::u16string_view pictured, const std::vector<gdi::UnitFace>& faces,
                              std::u16string_view notApplied, bool noFallback) {
  FallbackReport report;
  std::size_t next = 0;  // the next character not applied
  for (std::size_t i = 0; i < pictured.size() && i < faces.size(); ++i) {
    // One cursor suffices because both texts share an order: for "ABC" with "B" left out, only B
    // matches and moves it on. Out of order, it would stick and later characters would count as
    // applied.
    const bool applied = !(next < notApplied.size() && notApplied[next] == pictured[i]);
    if (!applied) ++next;
    if (applied && faces[i] == gdi::UnitFace::Fallback) report.drawn.push_back(pictured[i]);
    // A character left out although some face had it goes into neither list.
    if (!applied && noFallback && faces[i] == gdi::UnitFace::Missing) report.lacking.push_back(pictured[i]);
  }
  return report;
}

std::u16string FallbackMessage(const FallbackReport& report, std::u16string_view faceName) {
  std::u16string message;
  if (!report.drawn.empty()) {
    message += u"\n\n" + Number(report.drawn.size()) + u"개는 대체 글꼴(" + std::u16string(faceName) + u")로 그렸습니다.\n" +
               ShortList(report.drawn);
  }
  if (!report.lacking.empty()) {
    message += u"\n\n" + Number(report.lacking.size()) + u"개는 글꼴에 없어 적용되지 않았습니다(대체 글꼴 없음).\n" +
               ShortList(report.lacking);
  }
  return message;
}

}  // namespace rf
