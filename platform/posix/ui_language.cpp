#include <string_view>

#include "platform/posix/locale_language.h"

namespace rf {

UiLanguage LanguageOfLocale(const Environment& environment) {
  for (const std::string_view name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const auto value = environment.Get(name);
    if (!value || value->empty()) continue;
    // language[_territory][.codeset][@modifier]
    const std::string_view locale = *value;
    return locale.substr(0, locale.find_first_of("_.@")) == "ko" ? UiLanguage::kKorean : UiLanguage::kEnglish;
  }
  return UiLanguage::kEnglish;
}

UiLanguage UserInterfaceLanguage() { return LanguageOfLocale(ProcessEnvironment()); }

}  // namespace rf
