#pragma once
// The messages that the window and the command line both give while setting up.
#include <string_view>

namespace rf {

inline constexpr std::u16string_view kMessengerNotInstalled = u"네이트온이 설치되어 있지 않습니다.";
inline constexpr std::u16string_view kEnterUserId = u"아이디를 입력해주세요.";
inline constexpr std::u16string_view kAccountNotFound = u"아이디를 찾을수 없거나 네이트온에 한번도 로그인을 하지 않으셨습니다.";
inline constexpr std::u16string_view kEmbeddedFontModuleMissing = u"t2embed.dll 이 없습니다.";
inline constexpr std::u16string_view kSubsetEmpty = u"서브셋은 한글자 이상이여야 합니다.";

}  // namespace rf
