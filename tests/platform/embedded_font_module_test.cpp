#include <gtest/gtest.h>

#include "font/embedded_font.h"
#include "platform/gdi/t2embed_api.h"
#include "platform/module.h"

namespace rf {
namespace {

const std::filesystem::path kBinFolder = RUNEFACE_BIN_DIR;

TEST(EmbeddedFontModule, RefusesBadArgumentsAndHandsOutNoReference) {
  const auto module = LoadedModule::Load(u"t2embed.dll", kBinFolder);
  ASSERT_TRUE(module);
  const auto load = module->FindAs<TTLoadEmbeddedFontProc>("TTLoadEmbeddedFont");
  const auto name = module->FindAs<TTGetNewFontNameProc>("TTGetNewFontName");
  ASSERT_NE(load, nullptr);
  ASSERT_NE(name, nullptr);
  auto read = [](void*, void*, unsigned long) -> unsigned long { return 0; };
  void* reference = reinterpret_cast<void*>(1);
  unsigned long privilege = 7, status = 7;
  // The errors are the documented ones: an empty stream is no embedded font (E_FONTDATAINVALID),
  // a missing reference or callback is refused (E_FONTREFERENCEINVALID, E_STREAMINVALID), and no
  // font answers to a reference that was never handed out.
  EXPECT_EQ(load(&reference, t2::TTLOAD_PRIVATE, &privilege, 0, &status, read, nullptr, nullptr, nullptr, nullptr), 0x0102);
  EXPECT_EQ(reference, nullptr);
  EXPECT_EQ(load(nullptr, 1, nullptr, 0, nullptr, read, nullptr, nullptr, nullptr, nullptr), 0x0008);
  EXPECT_EQ(load(&reference, 1, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0x0114);
  char16_t buffer[32] = u"x";
  EXPECT_EQ(name(&reference, buffer, 32, nullptr, 0), 0x0008);
  EXPECT_EQ(name(&reference, nullptr, 32, nullptr, 0), 0x0113);
}

// Found by fuzzing: a font whose family name is all zero units decoded, and was loaded under a
// name that chose no font. It is refused, as a font without a name.
TEST(EmbeddedFontModule, RefusesAFontWithoutAFamilyName) {
  const auto module = LoadedModule::Load(u"t2embed.dll", kBinFolder);
  ASSERT_TRUE(module);
  EmbeddedFont font(&*module);
  EXPECT_FALSE(font.Load(std::filesystem::path(RUNEFACE_TEST_DATA) / "fuzz" / "family-of-zero-units.eot"));
  EXPECT_FALSE(font.m_loaded);
}

}  // namespace
}  // namespace rf
