#include "platform/gdi/freetype/font_configuration.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <string_view>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/korean_faces.h"

namespace rf::gdi {

namespace {

// The free faces that stand in for each Windows Korean face, best first, in the order of
// kKoreanFaces.
constexpr std::array<std::array<std::string_view, 2>, kKoreanFaces.size()> kStandIns = {{
    {"NanumGothic", "UnDotum"},           // 굴림
    {"NanumGothicCoding", "UnDotum"},     // 굴림체
    {"UnDotum", "NanumGothic"},           // 돋움
    {"NanumGothicCoding", "UnDotum"},     // 돋움체
    {"UnBatang", "NanumMyeongjo"},        // 바탕
    {"UnBatang", "NanumMyeongjo"},        // 바탕체
    {"UnGungseo", "UnBatang"},            // 궁서
    {"UnGungseo", "UnBatang"},            // 궁서체
    {"NanumBarunGothic", "NanumGothic"},  // 맑은 고딕
}};

// Family names compared as fontconfig compares them: without regard to blanks or (ASCII) case.
bool SameFamily(std::string_view a, std::string_view b) {
  const auto next = [](std::string_view& text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.empty()) return -1;
    const char c = text.front();
    text.remove_prefix(1);
    return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : static_cast<unsigned char>(c);
  };
  for (;;) {
    const int x = next(a);
    const int y = next(b);
    if (x != y) return false;
    if (x < 0) return true;
  }
}

struct Family {
  FcValue value;
  FcValueBinding binding;
};

std::atomic<bool>& SharesProcessConfiguration() {
  static std::atomic<bool> shares{false};
  return shares;
}

}  // namespace

void ShareProcessFontConfiguration() { SharesProcessConfiguration() = true; }

FcConfig* LoadFontConfiguration() {
  if (SharesProcessConfiguration()) return FcConfigReference(nullptr);
  FcConfig* config = FcConfigCreate();
  if (config != nullptr && FcConfigParseAndLoad(config, nullptr, FcTrue) && FcConfigBuildFonts(config)) return config;
  // Whatever went wrong, fontconfig's own set-up knows how to make do.
  if (config != nullptr) FcConfigDestroy(config);
  return FcInitLoadConfigAndFonts();
}

void AddKoreanFaceAliases(FcPattern* pattern) {
  // The values are read from a copy, which keeps them while the pattern's own are replaced.
  FcPattern* const original = FcPatternDuplicate(pattern);
  if (original == nullptr) return;
  std::vector<Family> families;
  Family family{};
  for (int i = 0; FcPatternGetWithBinding(original, FC_FAMILY, i, &family.value, &family.binding) == FcResultMatch; ++i) {
    families.push_back(family);
  }
  bool changed = false;
  for (std::size_t i = 0; i < kKoreanFaces.size(); ++i) {
    for (const std::string_view name : {kKoreanFaces[i].korean, kKoreanFaces[i].english}) {
      const auto match = std::find_if(families.begin(), families.end(), [&](const Family& f) {
        return f.value.type == FcTypeString && SameFamily(reinterpret_cast<const char*>(f.value.u.s), name);
      });
      if (match == families.end()) continue;
      std::vector<Family> prefer;
      for (const std::string_view standIn : kStandIns[i]) {
        FcValue value{};
        value.type = FcTypeString;
        value.u.s = reinterpret_cast<const FcChar8*>(standIn.data());
        prefer.push_back({value, match->binding});
      }
      families.insert(match, prefer.begin(), prefer.end());
      changed = true;
    }
  }
  if (changed) {
    FcPatternDel(pattern, FC_FAMILY);
    // Each value is copied into the pattern.
    for (const Family& f : families) {
      if (f.binding == FcValueBindingWeak) {
        FcPatternAddWeak(pattern, FC_FAMILY, f.value, FcTrue);
      } else {
        FcPatternAdd(pattern, FC_FAMILY, f.value, FcTrue);
      }
    }
  }
  FcPatternDestroy(original);
}

}  // namespace rf::gdi
