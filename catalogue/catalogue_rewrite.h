#pragma once
// One rewrite of an account's catalogue, which every operation that changes it goes through
// (Apply, Remove, the one-character check). It reads the foreign items with what the catalogue
// was then, takes the program's own item lines, and commits: it merges what another program (the
// messenger) wrote meanwhile, checks that every foreign item read is in the new text exactly as it
// stood (a rebuilt item with the prefix), keeps the backup, puts the files that the new catalogue
// names on the disk, and only then puts the new catalogue in place, on the disk too before
// anything that it no longer names may be deleted.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "catalogue/catalogue_changes.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_reader.h"
#include "platform/folder_files.h"
#include "platform/folder_lock.h"

namespace rf {

// How the foreign items are written back.
enum class ForeignForm {
  kPrefixed,  // a rebuilt item named with the prefix, so that only generated items have bare names
  kAsRead,    // as read, but those taken out (TakeOut)
};

// How a commit went: the new catalogue is in place unless `error` says why not.
struct RewriteResult : CatalogueWriteResult {
  CatalogueRefusalDetails refusal;  // what the message of a refusal needs
  // The new catalogue is in place but not known to be on the disk: what it no longer names must
  // stay, since a power cut could still bring the old catalogue back.
  std::error_code unsettled;
};

class CatalogueRewrite {
 public:
  // `names` are the folder's names as the operation knows them, kept up to date by the rewrite.
  // `lock`, when given, is the folder's lock that the operation holds: a commit is refused when
  // another program removed or replaced the lock file meanwhile, since a second run may then be
  // working on the folder too.
  CatalogueRewrite(const Folder& folder, FolderNames& names, ForeignForm form, const FileCalls& calls,
                   const FolderLock* lock = nullptr);
  // The same with the folder's names looked up now.
  CatalogueRewrite(const Folder& folder, ForeignForm form, const FileCalls& calls);
  CatalogueRewrite(const CatalogueRewrite&) = delete;
  CatalogueRewrite& operator=(const CatalogueRewrite&) = delete;

  // Reads the catalogue and stamps it; false when there is none, or it is empty or could not be
  // read (a catalogue that is there but cannot be read is refused by Commit).
  bool Read();
  // The catalogue's path, as the folder spells it.
  const std::filesystem::path& Path() const { return path_; }
  // The catalogue as last read: its foreign entries, and how many generated ones it held
  // (CatalogueRead::generatedLeftOut); not its bytes.
  const CatalogueRead& Catalogue() const { return read_; }
  // Foreign entries for which `takeOut` holds are not written back (with ForeignForm::kAsRead).
  void TakeOut(std::function<bool(const CatalogueEntry&)> takeOut) { takeOut_ = std::move(takeOut); }
  // Leaves out of `names` the pictures that a foreign item to be written back names (compared
  // without regard to case, without their extensions): whatever their names look like, they are
  // the user's, and they stay.
  void KeepForeignPictures(std::vector<std::filesystem::path>& names) const;

  // Room for `count` own lines of at most `longest` units.
  void ReserveOwnLines(std::size_t count, std::size_t longest);
  // An item line of the program's own, written after the foreign items in the order added.
  void AddOwnLine(std::u16string_view line);
  // Forgets the own lines added so far.
  void ClearOwnLines();

  // Makes the backup's copy of the present catalogue and the new catalogue's file ready beside
  // it; on any thread, while the rest of the operation goes on.
  void PrepareFiles();

  // The new catalogue's bytes as they stand.
  std::string NewBytes() const;

  // Commits: the folders `madeIn` (the new files the catalogue names are in them) are synced with
  // the catalogue's own, before anything is put in place, and the folder's entries after.
  // Each time the catalogue is found changed it is read again, and `stillAsRead`, when given, says
  // whether that reading may be merged (CatalogueRefusal::ItemsChanged otherwise).
  RewriteResult Commit(std::initializer_list<const Folder*> madeIn = {},
                       const std::function<bool(const CatalogueRead&)>& stillAsRead = {});

 private:
  // The foreign entries as they are to be read back from the new catalogue.
  std::vector<CatalogueEntry> ExpectedForeignEntries() const;
  // The new catalogue's bytes with these foreign entries.
  std::string BytesOf(const std::vector<CatalogueEntry>& foreign) const;
  // Why the new bytes do not read back as `expected` and the own lines: nothing when they do.
  std::optional<RewriteResult> CheckCarried(std::string_view bytes, const std::vector<CatalogueEntry>& expected) const;
  bool Kept(const CatalogueEntry& entry) const;

  const Folder& folder_;
  std::optional<FolderNames> ownNames_;
  FolderNames& names_;
  const ForeignForm form_;
  const FolderLock* lock_;
  const FileCalls& calls_;
  std::filesystem::path path_;
  CatalogueStamp stamp_;
  CatalogueRead read_;
  bool readBytes_ = false;                 // whether the catalogue read held any bytes
  std::error_code readError_;              // why a catalogue that is there could not be read
  std::set<std::u16string> foreignFiles_;  // named by the entries written back, case-folded
  std::function<bool(const CatalogueEntry&)> takeOut_;
  std::u16string ownText_;
  std::size_t ownLines_ = 0;
  std::optional<PreparedCopy> backup_;
  std::optional<PreparedReplacement> replacement_;
  bool replacementUsed_ = false;
};

}  // namespace rf
