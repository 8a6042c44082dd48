/*
 * Decides whether a name in the emoticon folder belongs to the account, and as what, by comparing
 * names rather than looking for the entry itself. The first match wins: the fixed names come
 * first, then the generated ones, and the catalogue is read only when none of those fits.
 */
#include "catalogue/account_files.h"

#include <string>

#include "catalogue/catalogue_backups.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_reader.h"
#include "catalogue/folder_operation.h"
#include "catalogue/generated_files.h"
#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

std::optional<AccountFile> AccountFileNamed(const fs::path& emoticonFolder, const fs::path& name) {
  const std::u16string text = PathToUtf16(name);
  const auto names = [&](const fs::path& file) { return EqualsIgnoringCase(text, PathToUtf16(file.filename())); };
  if (names(CataloguePath(emoticonFolder))) return AccountFile::kCatalogue;
  if (names(RewriteJournalPath(CataloguePath(emoticonFolder)))) return AccountFile::kCatalogue;  // its rewrite's journal
  for (int generation = 1; generation <= kCatalogueBackupGenerations; ++generation) {
    if (names(CatalogueBackupPath(emoticonFolder, generation))) return AccountFile::kCatalogueBackup;
  }
  if (names(CatalogueBackupRecordPath(emoticonFolder))) return AccountFile::kBackupRecord;
  if (names(FolderLockPath(emoticonFolder))) return AccountFile::kFolderLock;
  if (names(PictureBackupFolder(emoticonFolder))) return AccountFile::kPictureBackup;
  // The type is given as a regular file because the entry may not exist. Coming before the item
  // pictures, this also claims a generated name that the catalogue lists.
  if (IsGeneratedEntry(name, fs::file_type::regular)) return AccountFile::kGeneratedPicture;
  for (const CatalogueEntry& entry : ReadCatalogue(emoticonFolder).entries) {
    const std::u16string* file = FileOf(entry);
    if (file == nullptr) continue;
    for (const std::u16string_view extension : kItemPictureExtensions) {
      // An item whose file text is cat claims cat.bmp, cat.gif and cat.jpg alike, whichever of
      // them exists.
      if (EqualsIgnoringCase(text, *file + std::u16string(extension))) return AccountFile::kItemPicture;
    }
  }
  return std::nullopt;
}

}  // namespace rf
