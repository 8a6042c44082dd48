#include "catalogue/existing_emoticons.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "catalogue/account_files.h"
#include "catalogue/catalogue_changes.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_reader.h"
#include "catalogue/folder_operation.h"
#include "catalogue/catalogue_rewrite.h"
#include "catalogue/operation_messages.h"
#include "platform/entry_status.h"
#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

namespace {

// A file text names a picture in the emoticon folder itself; anything that could reach
// another folder is not moved.
bool IsPlainFileName(std::u16string_view text) {
  if (text.empty() || text == u"." || text == u"..") return false;
  for (const char16_t c : text) {
    if (c == u'/' || c == u'\\' || c == u'\0') return false;
  }
  return !(text.size() >= 2 && text[1] == u':');  // a drive letter
}

// The entries of a folder, read once, found by name without regard to case (an exact match
// wins).
class FolderIndex {
 public:
  explicit FolderIndex(const fs::path& folder) {
    std::error_code ec;
    for (const fs::path& item : ListFolderPaths(folder, ec)) Add(item.filename());
  }
  std::optional<fs::path> Find(std::u16string_view name) const {
    const fs::path exact = Utf16ToPath(name);
    if (exact_.contains(exact)) return exact;
    const auto folded = folded_.find(FoldCase(name));
    if (folded == folded_.end()) return std::nullopt;
    return folded->second;
  }
  bool Contains(const fs::path& name) const { return exact_.contains(name); }
  void Add(const fs::path& name) {
    exact_.insert(name);
    folded_.try_emplace(FoldCase(PathToUtf16(name)), name);
  }

 private:
  std::set<fs::path> exact_;
  std::map<std::u16string, fs::path> folded_;
};

// "f1.gif", then "f1 (2).gif", "f1 (3).gif", ...: the first name the backup folder lacks.
fs::path FreeBackupName(const FolderIndex& backup, const fs::path& name) {
  if (!backup.Contains(name)) return name;
  const std::u16string stem = PathToUtf16(name.stem());
  const std::u16string extension = PathToUtf16(name.extension());
  for (int n = 2;; ++n) {
    const fs::path candidate = Utf16ToPath(stem + u" (" + Utf8ToUtf16(std::to_string(n)) + u")" + extension);
    if (!backup.Contains(candidate)) return candidate;
  }
}

// A picture copied into the backup folder: its name in the emoticon folder and its copy.
struct BackedUpPicture {
  fs::path source;
  fs::path copy;
};

// Copies the picture that the one-character item naming `file` names into the open backup folder, trying ".bmp", ".gif" and
// ".jpg" in turn; the first that succeeds is the only one made. Nothing in the backup folder is ever replaced, and the original
// stays until the catalogue no longer names it: a run stopped at any point leaves every item with its picture. The copies reach
// the disk with the next sync of the backup folder. Why a picture that was there could not be copied.
std::error_code CopyPictureToBackup(const fs::path& folder, const FolderIndex& entries, const Folder& backup,
                                    FolderIndex& backupEntries, const std::u16string& file, const FileCalls& calls,
                                    std::vector<BackedUpPicture>& copies) {
  if (!IsPlainFileName(file)) return {};
  std::error_code failure;
  for (const std::u16string_view extension : kItemPictureExtensions) {
    const auto source = entries.Find(file + std::u16string(extension));
    if (!source) continue;
    std::error_code ec;
    if (fs::is_directory(EntryStatus(folder / *source, ec))) continue;
    for (int attempt = 0; attempt < 16; ++attempt) {
      const fs::path target = FreeBackupName(backupEntries, *source);
      const Result done = CopyToNewFile(folder / *source, FolderEntry(backup, target), calls, Durability::kBatched);
      if (done.error == std::errc::file_exists) {
        backupEntries.Add(target);  // taken meanwhile by someone else
        continue;
      }
      if (!done) {
        if (!failure) failure = done.error;
        break;
      }
      backupEntries.Add(target);
      copies.push_back({*source, target});
      return failure;  // a picture of another extension that could not be copied stays
    }
    if (!failure) failure = std::make_error_code(std::errc::file_exists);  // every name tried was taken meanwhile
  }
  return failure;
}

bool IsOneCharacterItem(const CatalogueEntry& entry) {
  const auto* item = std::get_if<CatalogueItem>(&entry);
  return item != nullptr && item->name.size() == 1;
}

// The file texts of the one-character items of a catalogue as read, in order; nothing when it
// holds generated items already, which shows that the account has been applied to.
std::optional<std::vector<std::u16string>> OneCharacterItems(const CatalogueRead& read) {
  std::vector<std::u16string> files;
  for (const CatalogueEntry& entry : read.entries) {
    if (IsGenerated(entry)) return std::nullopt;
    if (IsOneCharacterItem(entry)) files.push_back(std::get<CatalogueItem>(entry).file);
  }
  return files;
}

std::u16string FormatQuestion(std::size_t count, const fs::path& backup) {
  std::u16string text = u"기존의 한글자 이모티콘이 ";
  text += Utf8ToUtf16(std::to_string(count));
  text += u"개 존재합니다.\n새로운 이모티콘 적용을 위해서 삭제를 권장합니다.\n\n기존 파일들은 다음 폴더에 백업됩니다:\n";
  text += PathToUtf16(backup);
  text += u"\n\n삭제하시겠습니까? (*권장*)";
  return text;
}

// How taking the items out went: done (with the first picture that stayed), not done because
// the items were no longer those the user was asked about, or failed with a message.
struct TakeOutResult {
  enum class Kind { Done, ItemsChanged, Failed } kind = Kind::Done;
  std::u16string message;
  std::error_code pictureFailure;
  std::optional<BackupFailure> backupFailure;  // the catalogue's backup could not be made
};

// Takes the one-character items `items`, as `rewrite` read them, out of the catalogue and their
// pictures into the backup folder, while the folder's lock is held: the pictures are copied and
// put on the disk first, the new catalogue is put in place, then the originals go.
TakeOutResult TakeOut(const CatalogueContext& context, CatalogueRewrite& rewrite, const std::vector<std::u16string>& items,
                      const fs::path& backupPath) {
  const fs::path& folder = context.emoticonFolder;
  // Only a real folder inside the emoticon folder will do, and it is used through what was opened:
  // a link put in its place meanwhile could send the pictures anywhere.
  if (!EnsureRealFolder(backupPath.parent_path()))
    return {TakeOutResult::Kind::Failed, BackupFolderUnusableMessage(backupPath), {}, {}};
  const Folder opened(backupPath.parent_path(), FolderLink::kRefuse);
  if (opened.error()) return {TakeOutResult::Kind::Failed, BackupFolderUnusableMessage(backupPath), {}, {}};
  FolderIndex entries(folder);
  FolderIndex backupEntries(opened.path());
  std::vector<BackedUpPicture> copies;
  std::error_code failure;
  for (const std::u16string& item : items) {
    const std::error_code copied = CopyPictureToBackup(folder, entries, opened, backupEntries, item, context.fileCalls, copies);
    if (!failure) failure = copied;
  }
  // Another program may have written the catalogue meanwhile: its new items are kept, as long
  // as the items to take out are still those the user was asked about.
  const RewriteResult written = rewrite.Commit({&opened}, [&items](const CatalogueRead& again) {
    const auto now = OneCharacterItems(again);
    return now == items;
  });
  if (!written) {
    // A copy that cannot be removed is left in Backup, where it harms nothing: the picture itself
    // is still in the folder.
    for (const BackedUpPicture& picture : copies)
      static_cast<void>(RemoveEntry(FolderEntry(opened, picture.copy), context.fileCalls));
    if (written.error == MakeErrorCode(CatalogueRefusal::ItemsChanged)) return {TakeOutResult::Kind::ItemsChanged, {}, {}, {}};
    return {TakeOutResult::Kind::Failed, CatalogueNotWrittenMessage(written.error, written.refusal), {}, {}};
  }
  // Until the new catalogue is known to be on the disk, a power cut may bring back the old one,
  // which names the originals: they stay, with their copies.
  if (written.unsettled) return {TakeOutResult::Kind::Done, {}, written.unsettled, written.backupFailure};
  std::vector<fs::path> originals;
  for (const BackedUpPicture& picture : copies) originals.push_back(picture.source);
  rewrite.KeepForeignPictures(originals);  // a picture that a kept item still names stays where it is
  for (const fs::path& original : originals) {
    const Result removed = RemoveEntry(fs::path(folder / original), context.fileCalls);
    if (!removed && removed.error != std::errc::no_such_file_or_directory && !failure) failure = removed.error;
  }
  return {TakeOutResult::Kind::Done, {}, failure, written.backupFailure};
}

// The user is asked again, with the new count, when the items changed while the question was
// on screen; after this many questions the check gives up.
constexpr int kQuestions = 3;

}  // namespace

bool CheckExistingEmoticons(const CatalogueContext& context) {
  const fs::path& folder = context.emoticonFolder;
  std::error_code ec;
  if (!fs::is_directory(TargetStatus(folder, ec))) return true;  // nothing stored yet
  // The folder is shown with a trailing separator, as a folder.
  const fs::path backup = PictureBackupFolder(folder) / "";

  // The folder's lock is held while the catalogue is read and while it is rewritten, never while
  // a question waits for the user: the catalogue is read again after the answer.
  std::vector<std::u16string> asked;
  for (int questions = 0;;) {
    TakeOutResult outcome;
    {
      const FolderOperation operation(context, CatalogueUse::kReadFirst);
      if (!operation) return false;
      const Folder open(folder);
      CatalogueRewrite rewrite(open, ForeignForm::kAsRead, context.fileCalls, &operation.Lock());
      rewrite.TakeOut(IsOneCharacterItem);
      // No catalogue, an empty or unreadable one: nothing to take out.
      if (!rewrite.Read()) return true;
      auto items = OneCharacterItems(rewrite.Catalogue());
      if (!items || items->empty()) return true;
      if (const std::error_code problem = CatalogueRewriteProblem(folder)) {
        // A catalogue that may not be changed (read-only) is told instead of a question whose
        // Yes could do nothing.
        outcome = {TakeOutResult::Kind::Failed, CatalogueUnusableMessage(CataloguePath(folder), problem), {}, {}};
      } else if (questions > 0 && *items == asked) {
        outcome = TakeOut(context, rewrite, asked, backup);
        if (outcome.kind == TakeOutResult::Kind::ItemsChanged) asked.clear();
      } else {
        outcome.kind = TakeOutResult::Kind::ItemsChanged;
        asked = std::move(*items);
      }
    }
    switch (outcome.kind) {
      case TakeOutResult::Kind::Done:
        if (outcome.backupFailure) context.messages.Show(BackupNotMadeMessage(*outcome.backupFailure), MB_ICONWARNING | MB_OK);
        if (outcome.pictureFailure) {
          context.messages.Show(PicturesNotBackedUpMessage(outcome.pictureFailure), MB_ICONWARNING | MB_OK);
          return false;
        }
        return true;
      case TakeOutResult::Kind::Failed:
        context.messages.Show(outcome.message, MB_ICONERROR | MB_OK);
        return false;
      case TakeOutResult::Kind::ItemsChanged:
        break;
    }
    if (asked.empty()) continue;  // changed while being taken out: read again, then asked anew
    if (questions == kQuestions) {
      context.messages.Show(CatalogueNotWrittenMessage(MakeErrorCode(CatalogueRefusal::KeptChanging)), MB_ICONERROR | MB_OK);
      return false;
    }
    ++questions;
    if (context.messages.Show(FormatQuestion(asked.size(), backup), MB_YESNO | MB_ICONERROR | MB_DEFBUTTON1) != IDYES) {
      return true;
    }
  }
}

}  // namespace rf
