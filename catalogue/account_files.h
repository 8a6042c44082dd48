#pragma once
// The account's own files in its emoticon folder: what the messenger, the user and this program's
// operations keep there, and so what no other file (a preview, a contact sheet) may be written
// over.
#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

namespace rf {

// The picture of a catalogue item whose file text is FILE: FILE.bmp, FILE.gif or FILE.jpg.
inline constexpr std::array<std::u16string_view, 3> kItemPictureExtensions = {u".bmp", u".gif", u".jpg"};

enum class AccountFile {
  kCatalogue,
  kCatalogueBackup,  // "emoticons_u.sm.bak" and its older generations
  kBackupRecord,     // the record of the backups this program made
  kFolderLock,
  kGeneratedPicture,  // a "_QV!" name, whether or not the catalogue names it
  kItemPicture,       // a picture that an item of the catalogue names
  kPictureBackup,     // the folder into which the one-character check moves pictures
};

// Which of the account's own files the entry `name` of `emoticonFolder` is, compared without
// regard to case as Windows finds names; the item pictures are those of the catalogue as it now
// reads. Nothing for any other name. The entry need not exist: a name that one of them would
// take is the account's all the same.
std::optional<AccountFile> AccountFileNamed(const std::filesystem::path& emoticonFolder, const std::filesystem::path& name);

}  // namespace rf
