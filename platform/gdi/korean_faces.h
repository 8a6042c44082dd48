#pragma once
// The faces of a Korean Windows that the program asks for by name, under their Korean and English
// names. On Windows the system has them; on Linux the drawing layer draws each with free families
// that stand in for it (freetype/font_configuration.cpp).
#include <array>
#include <string_view>

namespace rf::gdi {

struct KoreanFace {
  std::string_view korean;  // UTF-8, as the sources are
  std::string_view english;
};

inline constexpr std::array<KoreanFace, 9> kKoreanFaces = {{
    {"굴림", "Gulim"},
    {"굴림체", "GulimChe"},
    {"돋움", "Dotum"},
    {"돋움체", "DotumChe"},
    {"바탕", "Batang"},
    {"바탕체", "BatangChe"},
    {"궁서", "Gungsuh"},
    {"궁서체", "GungsuhChe"},
    {"맑은 고딕", "Malgun Gothic"},
}};

}  // namespace rf::gdi
