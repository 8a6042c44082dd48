#pragma once
// An emoticon folder in a fresh temporary folder, with an emoticon set working in it.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/catalogue_file.h"
#include "catalogue/emoticon_set.h"
#include "support/files.h"
#include "support/scripted_message_box.h"
#include "support/temp_dir.h"

namespace rf::test {

// A whole catalogue around the given item lines.
inline std::u16string CatalogueOf(const std::u16string& items) {
  return std::u16string(kCatalogueHeader) + items + std::u16string(kCatalogueFooter);
}

class AccountFolderTest : public ::testing::Test {
 protected:
  const std::filesystem::path& Folder() const { return dir.path(); }
  void WriteCatalogueText(const std::u16string& items) { WriteBytes(CataloguePath(Folder()), Utf16Le(CatalogueOf(items))); }
  std::u16string CatalogueText() const { return ReadUtf16Le(CataloguePath(Folder())); }
  void Touch(const std::filesystem::path& file, std::string_view content = "picture") { WriteBytes(file, content); }
  CatalogueContext Context() { return CatalogueContext{Folder(), messages, calls}; }
  EmoticonSet Make() { return EmoticonSet(colours, slash, random, Context()); }

  TempDir dir;
  GlyphColours colours;
  SlashOption slash;
  RandomGenerator random;
  ScriptedMessageBox messages;
  FileCalls calls = FileCalls::System();
};

}  // namespace rf::test
