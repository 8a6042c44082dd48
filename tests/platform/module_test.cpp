#include "platform/module.h"

#include <gtest/gtest.h>

#include "platform/program_folder.h"

namespace rf {
namespace {

const std::filesystem::path kBinFolder = RUNEFACE_BIN_DIR;
constexpr std::u16string_view kFixtureModule = u"" RUNEFACE_FIXTURE_MODULE;

// The file names are a property of the system: Linux looks a ".dll" name up as ".so", Windows
// uses the name as it is.
TEST(LoadedModule, NamesModulesAsTheSystemDoes) {
#if defined(_WIN32)
  EXPECT_EQ(HostModuleName(u"t2embed.dll"), "t2embed.dll");
  EXPECT_EQ(HostModuleName(u"_t2embed.DLL"), "_t2embed.DLL");
#else
  EXPECT_EQ(HostModuleName(u"t2embed.dll"), "t2embed.so");
  EXPECT_EQ(HostModuleName(u"_t2embed.DLL"), "_t2embed.so");
  EXPECT_EQ(HostModuleName(u"libfoo.so"), "libfoo.so");
#endif
}

TEST(LoadedModule, LoadsFromTheProgramFolderAndFindsEntryPoints) {
  // Another folder does not have it, and neither the current folder nor the system's does.
  // (First: once a module is loaded, Windows gives it out again for its bare name.)
  EXPECT_FALSE(LoadedModule::Load(kFixtureModule, kBinFolder / "no-such-folder"));
  const auto module = LoadedModule::Load(kFixtureModule, kBinFolder);
  ASSERT_TRUE(module);
  EXPECT_NE(module->Find("RunefaceFixtureModuleTag"), nullptr);
  EXPECT_EQ(module->Find("NoSuchEntry"), nullptr);
}

TEST(LoadedModule, RefusesWhatIsNotThereAndPaths) {
  EXPECT_FALSE(LoadedModule::Load(u"_t2embed.dll", kBinFolder));
  EXPECT_FALSE(LoadedModule::Load(u"../bin/" + std::u16string(kFixtureModule), kBinFolder / "sub"));
  EXPECT_FALSE(LoadedModule::Load(u"", kBinFolder));
}

#if defined(_WIN32)
// On Windows the embedded-font module is the system's own, found in the system folder.
TEST(LoadedModule, FindsTheSystemsEmbeddedFontModule) {
  const auto module = LoadedModule::Load(u"t2embed.dll", kBinFolder);
  ASSERT_TRUE(module);
  EXPECT_NE(module->Find("TTLoadEmbeddedFont"), nullptr);
  EXPECT_NE(module->Find("TTGetNewFontName"), nullptr);
  EXPECT_NE(module->Find("TTDeleteEmbeddedFont"), nullptr);
}
#endif

// The separators are the system's.
TEST(ProgramFolder, EndsWithTheSeparator) {
#if defined(_WIN32)
  EXPECT_EQ(FolderOfProgram(L"C:\\Program Files\\Runeface\\runeface.exe").native(), L"C:\\Program Files\\Runeface\\");
  EXPECT_EQ(FolderOfProgram(L"runeface.exe").native(), L"");
  const wchar_t separator = L'\\';
#else
  EXPECT_EQ(FolderOfProgram("/opt/tools/runeface").native(), "/opt/tools/");
  EXPECT_EQ(FolderOfProgram("runeface").native(), "");
  const char separator = '/';
#endif
  const auto running = RunningProgramFolder();
  ASSERT_FALSE(running.empty());
  EXPECT_EQ(running.native().back(), separator);
  EXPECT_TRUE(std::filesystem::is_directory(running));
}

}  // namespace
}  // namespace rf
