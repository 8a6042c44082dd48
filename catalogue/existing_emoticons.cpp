#include "catalogue/existing_emoticons.h"

#include <string>
#include <system_error>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "catalogue/line_pool.h"
#include "platform/text_line_reader.h"
#include "platform/file_names.h"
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

// Moves the picture of `fileText` into the backup folder, trying ".bmp", ".gif" and ".jpg"
// in turn; the first move that succeeds is the only one made.
void MovePicture(const fs::path& folder, const fs::path& backup, std::u16string_view fileText) {
  if (!IsPlainFileName(fileText)) return;
  for (const std::u16string_view extension : {u".bmp", u".gif", u".jpg"}) {
    const auto source = FindEntryIgnoringCase(folder, std::u16string(fileText) + std::u16string(extension));
    if (!source) continue;
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(*source, ec))) continue;
    const fs::path target = backup / source->filename();
    if (fs::is_directory(target, ec)) continue;
    fs::rename(*source, target, ec);
    if (!ec) return;
  }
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

bool CheckExistingEmoticons(const fs::path& emoticonFolder, MessageBoxService& messages, const FileReplaceCalls& calls) {
  LinePool pool;
  std::vector<const char16_t*> keep{pool.Store(kCatalogueHeader)};
  std::vector<std::u16string> oneCharacterFiles;

  TextLineReader reader;
  if (!reader.Open(CataloguePath(emoticonFolder))) return true;
  while (const auto line = reader.ReadLine(kCatalogueLineCapacity)) {
    const auto item = ParseItemLine(*line);
    if (!item) continue;
    if (IsGeneratedItem(*item)) return true;  // the account holds generated items already
    if (item->name.size() == 1) {
      oneCharacterFiles.push_back(item->file);
    } else {
      keep.push_back(pool.Store(FormatItemLine(item->name, item->reference, item->file)));
    }
  }
  keep.push_back(pool.Store(kCatalogueFooter));
  if (oneCharacterFiles.empty()) return true;

  // The folder is shown with a trailing separator, as a folder.
  const fs::path backup = emoticonFolder / "Backup" / "";
  if (messages.Show(FormatQuestion(oneCharacterFiles.size(), backup), MB_YESNO | MB_ICONERROR | MB_DEFBUTTON1) != IDYES) {
    return true;
  }
  // Pictures move only once the catalogue no longer names them.
  if (!WriteCatalogue(emoticonFolder, keep, calls)) {
    messages.Show(kCatalogueWriteFailed, MB_ICONERROR | MB_OK);
    return false;
  }
  std::error_code ec;
  fs::create_directory(backup, ec);
  for (const auto& file : oneCharacterFiles) MovePicture(emoticonFolder, backup, file);
  return true;
}

}  // namespace rf
