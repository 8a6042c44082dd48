#pragma once
// Real fonts from Debian's font packages, named by path.
#include <filesystem>

namespace rf::test {

inline const std::filesystem::path kNanumGothic = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
inline const std::filesystem::path kUnBatang = "/usr/share/fonts/truetype/unfonts-core/UnBatang.ttf";
inline const std::filesystem::path kUnGungseo = "/usr/share/fonts/truetype/unfonts-core/UnGungseo.ttf";
inline const std::filesystem::path kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// A family with a light face beside its regular and bold ones.
inline const std::filesystem::path kUnDinaruLight = "/usr/share/fonts/truetype/unfonts-core/UnDinaruLight.ttf";
inline const std::filesystem::path kUnDinaru = "/usr/share/fonts/truetype/unfonts-core/UnDinaru.ttf";
inline const std::filesystem::path kUnDinaruBold = "/usr/share/fonts/truetype/unfonts-core/UnDinaruBold.ttf";

}  // namespace rf::test
