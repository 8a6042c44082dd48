#pragma once
// The language of the POSIX locale that messages are shown in.
#include "platform/environment.h"
#include "platform/ui_language.h"

namespace rf {

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty names the locale of
// messages, as setlocale reads them; Korean when its language is "ko" ("ko_KR.UTF-8", "ko").
UiLanguage LanguageOfLocale(const Environment& environment);

}  // namespace rf
