#pragma once
// The language the user reads the system's programs in, for the texts of a program that speaks
// both of Runeface's languages (the command line). The windows are Korean whatever it is.
namespace rf {

enum class UiLanguage { kEnglish, kKorean };

// Asked of the system once, where the program starts: Korean for a Korean user, English for
// every other.
UiLanguage UserInterfaceLanguage();

}  // namespace rf
