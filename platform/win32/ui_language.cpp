// The user's display language, which Windows' own texts are shown in; not the locale of formats
// or the code page, which a Korean user may have set otherwise.
#include "platform/win32/windows_headers.h"

#include "platform/ui_language.h"

namespace rf {

UiLanguage UserInterfaceLanguage() {
  return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_KOREAN ? UiLanguage::kKorean : UiLanguage::kEnglish;
}

}  // namespace rf
