#pragma once
// Where the pictures a test compares against are kept: each drawing layer has its own, since
// FreeType and the system's GDI smooth the same glyph differently.
#include <filesystem>
#include <string_view>

namespace rf::test {

// The golden pictures of `set` ("effects", "sizes"; none: the first set) for this build's
// drawing layer.
inline std::filesystem::path GoldenFolder(std::string_view set = {}) {
#if defined(_WIN32)
  const std::filesystem::path layer = std::filesystem::path(RUNEFACE_TEST_DATA) / "golden" / "gdi";
#else
  const std::filesystem::path layer = std::filesystem::path(RUNEFACE_TEST_DATA) / "golden";
#endif
  return set.empty() ? layer : layer / set;
}

}  // namespace rf::test
