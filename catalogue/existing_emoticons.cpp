#include "catalogue/existing_emoticons.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "catalogue/folder_operation.h"
#include "catalogue/line_pool.h"
#include "catalogue/operation_messages.h"
#include "platform/text.h"
#include "platform/text_line_reader.h"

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
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) Add(it->path().filename());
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
  void Remove(const fs::path& name) {
    exact_.erase(name);
    const auto folded = folded_.find(FoldCase(PathToUtf16(name)));
    if (folded != folded_.end() && folded->second == name) folded_.erase(folded);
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

struct OneCharacterItem {
  std::u16string file;
  bool shared;  // a kept item names the same picture: it is copied, not moved
};

// Backs up the picture of `item`, trying ".bmp", ".gif" and ".jpg" in turn; the first that
// succeeds is the only one made. Nothing in the backup folder is ever replaced. Why a picture
// that was there could not be backed up.
std::error_code BackUpPicture(const fs::path& folder, FolderIndex& entries, const fs::path& backup, FolderIndex& backupEntries,
                              const OneCharacterItem& item, const FileCalls& calls) {
  if (!IsPlainFileName(item.file)) return {};
  std::error_code failure;
  for (const std::u16string_view extension : {u".bmp", u".gif", u".jpg"}) {
    const auto source = entries.Find(item.file + std::u16string(extension));
    if (!source) continue;
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(folder / *source, ec))) continue;
    for (int attempt = 0; attempt < 16; ++attempt) {
      const fs::path target = FreeBackupName(backupEntries, *source);
      const FileResult done = item.shared ? CopyToNewFile(folder / *source, backup / target, calls)
                                          : MoveToFreeName(folder / *source, backup / target, calls);
      if (done.error == std::errc::file_exists) {
        backupEntries.Add(target);  // taken meanwhile by someone else
        continue;
      }
      if (!done) {
        if (!failure) failure = done.error;
        break;
      }
      backupEntries.Add(target);
      if (!item.shared) entries.Remove(*source);
      return failure;  // a picture of another extension that could not be moved stays
    }
  }
  return failure;
}


// The catalogue split for the check: the lines to keep (with its header and footer) and the
// one-character items to take out.
struct CatalogueItems {
  std::vector<const char16_t*> keep;
  std::vector<OneCharacterItem> oneCharacterItems;
  std::set<std::u16string> keptFiles;  // case-folded
};

// Nothing when there is no catalogue or it holds generated items already. The file is closed
// on return: Windows refuses to rename over a file that is still open.
std::optional<CatalogueItems> ReadCatalogueItems(const fs::path& folder, LinePool& pool) {
  TextLineReader reader;
  if (!reader.Open(CataloguePath(folder))) return std::nullopt;
  CatalogueItems items;
  items.keep.push_back(pool.Store(kCatalogueHeader));
  while (const auto line = reader.ReadWholeLine(kCatalogueMaxLineUnits)) {
    const auto item = ParseItemLine(*line);
    if (!item) continue;
    if (IsGeneratedItem(*item)) return std::nullopt;
    if (item->name.size() == 1) {
      items.oneCharacterItems.push_back({item->file, false});
    } else {
      items.keep.push_back(pool.Store(FormatItemLine(item->name, item->reference, item->file)));
      items.keptFiles.insert(FoldCase(item->file));
    }
  }
  items.keep.push_back(pool.Store(kCatalogueFooter));
  return items;
}

std::u16string FormatQuestion(std::size_t count, const fs::path& backup) {
  std::u16string text = u"기존의 한글자 이모티콘이 ";
  text += Utf8ToUtf16(std::to_string(count));
  text += u"개 존재합니다.\n새로운 이모티콘 적용을 위해서 삭제를 권장합니다.\n\n기존 파일들은 다음 폴더에 백업됩니다:\n";
  text += PathToUtf16(backup);
  text += u"\n\n삭제하시겠습니까? (*권장*)";
  return text;
}

}  // namespace

bool CheckExistingEmoticons(const CatalogueContext& context) {
  const fs::path& folder = context.emoticonFolder;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return true;  // nothing stored yet
  const FolderOperation operation(context, CatalogueUse::kReadFirst);
  if (!operation) return false;

  LinePool pool;
  auto read = ReadCatalogueItems(folder, pool);
  if (!read || read->oneCharacterItems.empty()) return true;
  const std::vector<const char16_t*>& keep = read->keep;
  std::vector<OneCharacterItem>& oneCharacterItems = read->oneCharacterItems;
  const std::set<std::u16string>& keptFiles = read->keptFiles;

  // A catalogue that may not be changed is told instead of a question whose Yes could do nothing.
  if (!operation.MayRewriteCatalogue()) return false;
  // The folder is shown with a trailing separator, as a folder.
  const fs::path backup = PictureBackupFolder(folder) / "";
  if (context.messages.Show(FormatQuestion(oneCharacterItems.size(), backup), MB_YESNO | MB_ICONERROR | MB_DEFBUTTON1) !=
      IDYES) {
    return true;
  }
  // Only a real folder inside the emoticon folder will do: a link could send the pictures anywhere.
  if (!EnsureRealFolder(backup.parent_path())) {
    context.messages.Show(BackupFolderUnusableMessage(backup), MB_ICONERROR | MB_OK);
    return false;
  }
  // Pictures move only once the catalogue no longer names them.
  const CatalogueWriteResult written = WriteCatalogue(folder, keep, context.fileCalls);
  if (!written) {
    context.messages.Show(CatalogueWriteFailedMessage(written.error), MB_ICONERROR | MB_OK);
    return false;
  }
  if (written.backupFailure) context.messages.Show(BackupNotMadeMessage(*written.backupFailure), MB_ICONWARNING | MB_OK);
  FolderIndex entries(folder);
  FolderIndex backupEntries(backup);
  std::error_code failure;
  for (auto& item : oneCharacterItems) {
    item.shared = keptFiles.contains(FoldCase(item.file));
    const std::error_code backedUp = BackUpPicture(folder, entries, backup, backupEntries, item, context.fileCalls);
    if (!failure) failure = backedUp;
  }
  if (failure) {
    context.messages.Show(PicturesNotBackedUpMessage(failure), MB_ICONWARNING | MB_OK);
    return false;
  }
  return true;
}

}  // namespace rf
