#pragma once
// Real fonts from Debian's font packages, named by path.
#include <filesystem>

namespace rf::test {

inline const std::filesystem::path kNanumGothic = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
inline const std::filesystem::path kUnGungseo = "/usr/share/fonts/truetype/unfonts-core/UnGungseo.ttf";
inline const std::filesystem::path kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace rf::test
