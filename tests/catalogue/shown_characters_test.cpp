#include "catalogue/shown_characters.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace rf {
namespace {

TEST(ShownCharacters, ACharacterWithoutVisibleFormShowsAsItsCode) {
  struct Case {
    std::u16string_view characters;
    std::u16string_view shown;
  };
  const Case cases[] = {
      {u"", u""},
      {u"가나-A", u"가나-A"},  // nothing invisible: as it was
      {u"\u00AD", u"U+00AD"},
      {u"가\u00AD나", u"가 U+00AD 나"},
      {u"\u00ADB", u"U+00AD B"},  // never read as U+00ADB
      {u"\u200B\u200C", u"U+200B U+200C"},
      {u"\u007F\u0085\u00A0", u"U+007F U+0085 U+00A0"},
      {u"\u2060\u3000\u3164\uFEFF\uFFA0", u"U+2060 U+3000 U+3164 U+FEFF U+FFA0"},
      {u"\u180E\uFE0F\uFFF9\uFFFF", u"U+180E U+FE0F U+FFF9 U+FFFF"},
      // A pair is one character outside the basic plane, shown once as it is; a half alone, or
      // two in the wrong order, show as codes.
      {u"\xD83D\xDE00", u"\xD83D\xDE00"},
      {u"가\xD83D\xDE00나\xD840\xDC0B", u"가\xD83D\xDE00나\xD840\xDC0B"},
      {u"\xD83D\xDE00\u00AD\xD83D\xDE00", u"\xD83D\xDE00 U+00AD \xD83D\xDE00"},
      {u"\xD83D가", u"U+D83D 가"},
      {u"가\xDE00", u"가 U+DE00"},
      {u"\xDE00\xD83D", u"U+DE00 U+D83D"},
      {u"\xD83D\xD83D\xDE00", u"U+D83D \xD83D\xDE00"},
      {u"\xD83D", u"U+D83D"},
      // Outside the basic plane too: tags, variation selectors and noncharacters have no form.
      {u"\xDB40\xDC41\xDB40\xDD00", u"U+E0041 U+E0100"},
      {u"\xD83F\xDFFE\xDBFF\xDFFF", u"U+1FFFE U+10FFFF"},
      {u"\xDB40\xDDF0", u"\xDB40\xDDF0"},  // U+E01F0, past the selectors
      // Characters of these classes that do draw something stay as they are.
      {u"\u1680\u0600\u06DD\uFFFC", u"\u1680\u0600\u06DD\uFFFC"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownCharacters(c.characters), c.shown) << Utf16ToUtf8(c.shown);
  }
}

TEST(ShownCharacters, TheEdgesOfEachRangeOfInvisibleCharacters) {
  struct Case {
    char16_t c;
    bool invisible;
  };
  const Case cases[] = {
      {u'!', false},   {u'~', false},   {0x007F, true},  {0x00A0, true},  {0x00A1, false}, {0x00AC, false}, {0x00AD, true},
      {0x00AE, false}, {0x034F, true},  {0x061C, true},  {0x115E, false}, {0x115F, true},  {0x1160, true},  {0x1161, false},
      {0x17B4, true},  {0x17B5, true},  {0x180A, false}, {0x180B, true},  {0x180F, true},  {0x1810, false}, {0x1FFF, false},
      {0x2000, true},  {0x200F, true},  {0x2010, false}, {0x2027, false}, {0x2028, true},  {0x202F, true},  {0x2030, false},
      {0x205E, false}, {0x205F, true},  {0x206F, true},  {0x2070, false}, {0x2FFF, false}, {0x3000, true},  {0x3001, false},
      {0x3163, false}, {0x3164, true},  {0x3165, false}, {0xAC00, false}, {0xD7FF, false}, {0xD800, true},  {0xDFFF, true},
      {0xE000, false}, {0xFDCF, false}, {0xFDD0, true},  {0xFDEF, true},  {0xFDF0, false}, {0xFDFF, false}, {0xFE00, true},
      {0xFE0F, true},  {0xFE10, false}, {0xFEFE, false}, {0xFEFF, true},  {0xFF01, false}, {0xFF9F, false}, {0xFFA0, true},
      {0xFFA1, false}, {0xFFEF, false}, {0xFFF0, true},  {0xFFFB, true},  {0xFFFC, false}, {0xFFFD, false}, {0xFFFE, true},
      {0xFFFF, true},
  };
  for (const auto& c : cases) EXPECT_EQ(HasNoVisibleForm(c.c), c.invisible) << std::hex << static_cast<int>(c.c);
}

}  // namespace
}  // namespace rf
