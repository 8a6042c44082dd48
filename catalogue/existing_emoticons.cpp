#include "catalogue/existing_emoticons.h"

#include <algorithm>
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
#include "catalogue/file_work.h"
#include "catalogue/folder_operation.h"
#include "catalogue/generated_files.h"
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

// "f1.gif", then "f1 (2).gif", "f1 (3).gif", ...: the first name the backup folder lacks.
fs::path FreeBackupName(const FolderNames& backup, const fs::path& name) {
  if (!backup.Find(PathToUtf16(name))) return name;
  const std::u16string stem = PathToUtf16(name.stem());
  const std::u16string extension = PathToUtf16(name.extension());
  for (int n = 2;; ++n) {
    const std::u16string candidate = stem + u" (" + Utf8ToUtf16(std::to_string(n)) + u")" + extension;
    if (!backup.Find(candidate)) return Utf16ToPath(candidate);
  }
}

// A picture copied into the backup folder: its name in the emoticon folder and its copy.
struct BackedUpPicture {
  fs::path source;
  fs::path copy;
};

// The copy of the picture that one one-character item names, into the backup folder: of ".bmp",
// ".gif" and ".jpg" in turn the first that can be copied, under the first name the backup folder
// lacks. Nothing in the backup folder is ever replaced, and the original stays until the
// catalogue no longer names it: a run stopped at any point leaves every item with its picture.
// The copies reach the disk with the next sync of the backup folder.
class PictureCopy {
 public:
  explicit PictureCopy(const std::u16string& file) : file_(file), state_(IsPlainFileName(file) ? kToTry : kOver) {}

  // Whether it has an attempt to make now.
  bool Trying() const { return state_ == kTrying; }
  // Its next attempt, the name taken for it in `backup` meanwhile; or none, when nothing is left to try.
  void Next(const FolderNames& entries, FolderNames& backup) {
    if (state_ != kToTry) return;
    while (extension_ < kItemPictureExtensions.size()) {
      if (attempt_ == kNamesTried) {
        if (!failure_) failure_ = std::make_error_code(std::errc::file_exists);  // every name tried was taken meanwhile
        NextExtension();
        continue;
      }
      const auto source = entries.Find(file_ + std::u16string(kItemPictureExtensions[extension_]));
      std::error_code ec;
      if (!source || fs::is_directory(EntryStatus(*source, ec))) {
        NextExtension();
        continue;
      }
      source_ = *source;
      target_ = FreeBackupName(backup, source_.filename());
      backup.Made(target_);
      state_ = kTrying;
      return;
    }
    state_ = kOver;
  }
  // Makes the attempt; on any thread.
  void Make(const Folder& backup, const FileCalls& calls) {
    outcome_ = CopyToNewFile(source_, FolderEntry(backup, target_), calls, Durability::kBatched);
  }
  // What the attempt made tells: copied, a name taken meanwhile by someone else (the next one to
  // try), or a failure (the next extension to try).
  void Settle(FolderNames& backup) {
    if (state_ != kTrying) return;
    if (outcome_) {
      state_ = kCopied;
    } else if (outcome_.error == std::errc::file_exists) {
      ++attempt_;
      state_ = kToTry;
    } else {
      backup.Gone(target_);
      if (!failure_) failure_ = outcome_.error;
      NextExtension();
      state_ = kToTry;
    }
  }

  // When copied: the original's name and the copy's.
  std::optional<BackedUpPicture> Copied() const {
    if (state_ != kCopied) return std::nullopt;
    return BackedUpPicture{source_.filename(), target_};
  }
  // Why a picture that was there could not be copied (also when one of another extension was).
  std::error_code Failure() const { return failure_; }

 private:
  static constexpr int kNamesTried = 16;
  enum State { kToTry, kTrying, kCopied, kOver };

  void NextExtension() {
    ++extension_;
    attempt_ = 0;
  }

  const std::u16string& file_;
  State state_;
  std::size_t extension_ = 0;
  int attempt_ = 0;
  fs::path source_;
  fs::path target_;
  Result outcome_;
  std::error_code failure_;
};

// Copies the pictures of `items` into the open backup folder, several at a time: each round
// names every item's next attempt in the items' order, then makes them all. The copies made, in
// the items' order, and the first failure in that order.
std::error_code CopyPicturesToBackup(const std::vector<std::u16string>& items, const FolderNames& entries, const Folder& backup,
                                     FolderNames& backupEntries, const FileCalls& calls, std::vector<BackedUpPicture>& copied) {
  std::vector<PictureCopy> copies(items.begin(), items.end());
  for (;;) {
    std::vector<PictureCopy*> trying;
    for (PictureCopy& copy : copies) {
      copy.Next(entries, backupEntries);
      if (copy.Trying()) trying.push_back(&copy);
    }
    if (trying.empty()) break;
    InTurn(trying.size(), [&](std::size_t i) { trying[i]->Make(backup, calls); });
    for (PictureCopy* copy : trying) copy->Settle(backupEntries);
  }
  std::error_code failure;
  for (const PictureCopy& copy : copies) {
    if (auto picture = copy.Copied()) copied.push_back(std::move(*picture));
    if (!failure) failure = copy.Failure();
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
  if (read.generatedLeftOut > 0) return std::nullopt;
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
TakeOutResult TakeOut(const CatalogueContext& context, FolderNames& entries, CatalogueRewrite& rewrite,
                      const std::vector<std::u16string>& items, const fs::path& backupPath) {
  const fs::path& folder = context.emoticonFolder;
  // Only a real folder inside the emoticon folder will do, and it is used through what was opened:
  // a link put in its place meanwhile could send the pictures anywhere.
  if (!EnsureRealFolder(backupPath.parent_path()))
    return {TakeOutResult::Kind::Failed, BackupFolderUnusableMessage(backupPath), {}, {}};
  const Folder opened(backupPath.parent_path(), FolderLink::kRefuse);
  if (opened.error()) return {TakeOutResult::Kind::Failed, BackupFolderUnusableMessage(backupPath), {}, {}};
  entries.Made(backupPath.parent_path());
  FolderNames backupEntries = FolderNames::Listed(opened.path());
  std::vector<BackedUpPicture> copies;
  std::error_code failure = CopyPicturesToBackup(items, entries, opened, backupEntries, context.fileCalls, copies);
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
  std::vector<fs::path> stayed = originals;
  const std::error_code removal = RemoveEntries(Folder(folder), stayed, context.fileCalls);
  if (!failure) failure = removal;
  for (const fs::path& original : originals) {
    if (std::find(stayed.begin(), stayed.end(), original) == stayed.end()) entries.Gone(original);
  }
  return {TakeOutResult::Kind::Done, {}, failure, written.backupFailure};
}

// The user is asked again, with the new count, when the items changed while the question was
// on screen; after this many questions the check gives up.
constexpr int kQuestions = 3;
constexpr unsigned kQuestionFlags = MB_YESNO | MB_ICONERROR | MB_DEFBUTTON1;

// Says that the items kept changing while they were asked about; false.
bool KeptChanging(const CatalogueContext& context) {
  context.messages.Show(CatalogueNotWrittenMessage(MakeErrorCode(CatalogueRefusal::KeptChanging)), MB_ICONERROR | MB_OK);
  return false;
}

}  // namespace

bool CheckExistingEmoticons(const CatalogueContext& context) {
  const fs::path& folder = context.emoticonFolder;
  std::error_code ec;
  if (!fs::is_directory(TargetStatus(folder, ec))) return true;  // nothing stored yet
  // The folder is shown with a trailing separator, as a folder; found among the names of the
  // first look through the folder.
  fs::path backup;

  // The folder's lock is held while the catalogue is read and while it is rewritten, never while
  // a question waits for the user: the catalogue is read again after the answer. A question
  // answered beforehand is asked at once, the lock held, and the answer followed at once.
  std::vector<std::u16string> asked;
  for (int questions = 0;;) {
    TakeOutResult outcome;
    {
      FolderOperation operation(context, CatalogueUse::kReadFirst);
      if (!operation) return false;
      if (backup.empty()) backup = operation.Names().PathOf(kPictureBackupFolderName) / "";
      const Folder open(folder);
      CatalogueRewrite rewrite(open, operation.Names(), ForeignForm::kAsRead, context.fileCalls, &operation.Lock());
      rewrite.TakeOut(IsOneCharacterItem);
      // No catalogue, an empty or unreadable one: nothing to take out.
      if (!rewrite.Read()) return true;
      auto items = OneCharacterItems(rewrite.Catalogue());
      if (!items || items->empty()) return true;
      const fs::path catalogue = CataloguePath(operation.Names());
      if (const std::error_code problem = CheckReplaceableFile(catalogue)) {
        // A catalogue that may not be changed (read-only) is told instead of a question whose
        // Yes could do nothing.
        outcome = {TakeOutResult::Kind::Failed, CatalogueUnusableMessage(catalogue, problem), {}, {}};
      } else if (questions > 0 && *items == asked) {
        outcome = TakeOut(context, operation.Names(), rewrite, asked, backup);
        if (outcome.kind == TakeOutResult::Kind::ItemsChanged) asked.clear();
      } else if (context.messages.AnswersAtOnce()) {
        if (questions == kQuestions) return KeptChanging(context);
        asked = std::move(*items);
        ++questions;
        if (context.messages.Show(FormatQuestion(asked.size(), backup), kQuestionFlags) != IDYES) return true;
        outcome = TakeOut(context, operation.Names(), rewrite, asked, backup);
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
    if (questions == kQuestions) return KeptChanging(context);
    ++questions;
    if (context.messages.Show(FormatQuestion(asked.size(), backup), kQuestionFlags) != IDYES) return true;
  }
}

}  // namespace rf
