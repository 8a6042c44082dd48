#include "platform/ui_language.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include "platform/win32/windows_headers.h"
#else
#include "platform/posix/locale_language.h"
#include "support/fake_environment.h"
#endif

namespace rf {
namespace {

#if defined(_WIN32)
// The test prefix runs with a Korean locale, which Wine makes the user's display language.
TEST(UiLanguage, AKoreanDisplayLanguageIsKorean) {
  ASSERT_EQ(PRIMARYLANGID(::GetUserDefaultUILanguage()), LANG_KOREAN);
  EXPECT_EQ(UserInterfaceLanguage(), UiLanguage::kKorean);
}
#else
// The locale of messages is the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty;
// its language, before a territory, a code set or a modifier, is Korean as "ko" alone.
TEST(UiLanguage, TheLocaleOfMessagesNamesIt) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    UiLanguage language;
  };
  constexpr auto kKo = UiLanguage::kKorean;
  constexpr auto kEn = UiLanguage::kEnglish;
  const Case cases[] = {
      {nullptr, nullptr, nullptr, kEn},
      {nullptr, nullptr, "ko_KR.UTF-8", kKo},
      {nullptr, nullptr, "ko_KR", kKo},
      {nullptr, nullptr, "ko", kKo},
      {nullptr, nullptr, "ko.UTF-8", kKo},
      {nullptr, nullptr, "ko_KR.eucKR", kKo},
      {nullptr, nullptr, "ko@modifier", kKo},
      {nullptr, nullptr, "C.UTF-8", kEn},
      {nullptr, nullptr, "en_US.UTF-8", kEn},
      {nullptr, nullptr, "kok_IN", kEn},  // Konkani, not Korean
      {nullptr, nullptr, "KO_KR", kEn},   // locale names are case-sensitive
      {"C", nullptr, "ko_KR.UTF-8", kEn},
      {"ko_KR.UTF-8", "C", "C", kKo},
      {nullptr, "ko_KR.UTF-8", "C.UTF-8", kKo},
      {nullptr, "C.UTF-8", "ko_KR.UTF-8", kEn},
      {"", "", "ko_KR.UTF-8", kKo},  // set but empty: as if not set
      {"", "ko_KR.UTF-8", "", kKo},
      {"", "", "", kEn},
  };
  for (const Case& c : cases) {
    test::FakeEnvironment environment;
    if (c.lcAll != nullptr) environment.vars["LC_ALL"] = c.lcAll;
    if (c.lcMessages != nullptr) environment.vars["LC_MESSAGES"] = c.lcMessages;
    if (c.lang != nullptr) environment.vars["LANG"] = c.lang;
    EXPECT_EQ(LanguageOfLocale(environment), c.language)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
  }
}
#endif

}  // namespace
}  // namespace rf
