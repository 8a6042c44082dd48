#include "font/embedded_font.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace rf {
namespace {

const std::filesystem::path kBinFolder = RUNEFACE_BIN_DIR;

// The program calls the embedded-font module as its interface documents it: the font read through
// the callback, the name asked for, and the font deleted with a status to write to.
TEST(EmbeddedFont, CallsTheModuleAsItsInterfaceDocuments) {
  const auto module = LoadedModule::Load(u"" RUNEFACE_FAKE_T2EMBED, kBinFolder);
  ASSERT_TRUE(module);
  const auto loaded = module->FindAs<int (*)()>("RunefaceFakeLoaded");
  const auto deletes = module->FindAs<int (*)()>("RunefaceFakeDeletes");
  const auto deletesWithStatus = module->FindAs<int (*)()>("RunefaceFakeDeletesWithStatus");
  ASSERT_TRUE(loaded && deletes && deletesWithStatus);

  const test::TempDir dir;
  const std::filesystem::path good = dir.path() / "좋은.eot";
  const std::filesystem::path bad = dir.path() / "text.eot";
  std::ofstream(good, std::ios::binary) << "FAKE-EOT";
  std::ofstream(bad, std::ios::binary) << "this is not a font";
  {
    EmbeddedFont font(&*module);
    ASSERT_TRUE(font.Load(good));
    EXPECT_TRUE(font.m_loaded);
    EXPECT_EQ(font.m_name, u"Fake Face");
    EXPECT_EQ(loaded(), 1);
  }
  EXPECT_EQ(loaded(), 0);
  EXPECT_EQ(deletes(), 1);
  EXPECT_EQ(deletesWithStatus(), 1);

  // Refused by the module: nothing to delete, no call.
  {
    EmbeddedFont font(&*module);
    EXPECT_FALSE(font.Load(bad));
    EXPECT_FALSE(font.m_loaded);
  }
  EXPECT_EQ(deletes(), 1);
}

}  // namespace
}  // namespace rf
