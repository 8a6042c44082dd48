#include "cli/output_file.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "catalogue/account_files.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/folder_operation.h"
#include "cli/console.h"
#include "platform/entry_status.h"
#include "platform/file_names.h"
#include "platform/text.h"

namespace rf::cli {

namespace fs = std::filesystem;

namespace {

// As many links in a row as the system follows.
constexpr int kMostLinks = 40;

// Where writing `path` lands: every link on the way followed, the last one too (a write makes the
// missing target of a link), and "." and ".." taken out as the system takes them.
fs::path Landing(const fs::path& path) {
  std::error_code ec;
  fs::path at = fs::absolute(path, ec);
  if (ec) at = path;
  for (int link = 0; link < kMostLinks && fs::is_symlink(EntryStatus(at, ec)); ++link) {
    const fs::path target = fs::read_symlink(at, ec);
    if (ec) break;
    at = at.parent_path() / target;  // an absolute target replaces the whole
  }
  const fs::path resolved = fs::weakly_canonical(at, ec);
  return ec ? at.lexically_normal() : resolved;
}

// The same folder: one file by its identity, or, where one of them is not there yet (an emoticon
// folder that Apply is to make), by its name, without regard to case.
bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec) && !ec) return true;
  return EqualsIgnoringCase(PathToUtf16(a), PathToUtf16(b));
}

Phrase Described(AccountFile file) {
  switch (file) {
    case AccountFile::kCatalogue:
      return {"the catalogue", "목록 파일"};
    case AccountFile::kCatalogueBackup:
      return {"a backup of the catalogue", "목록 파일의 백업"};
    case AccountFile::kBackupRecord:
      return {"the record of the catalogue's backups", "목록 백업의 기록 파일"};
    case AccountFile::kFolderLock:
      return {"the lock file", "잠금 파일"};
    case AccountFile::kGeneratedPicture:
      return {"the name of a generated picture", "이 프로그램이 만드는 그림의 이름"};
    case AccountFile::kItemPicture:
      return {"a picture that the catalogue names", "목록의 항목이 가리키는 그림"};
    case AccountFile::kPictureBackup:
      return {"the Backup folder", "Backup 폴더"};
  }
  return {"a file of the account", "계정의 파일"};
}

// What the file would be (in the account in `folder`): {0} what, {1} the folder.
constexpr Phrase kAccountFileOf = {"{0} of the emoticon folder {1}", "이모티콘 폴더 {1}의 {0}"};
constexpr Phrase kInBackupFolderOf = {"in the Backup folder of the emoticon folder {0}", "이모티콘 폴더 {0}의 Backup 폴더 안"};
constexpr Phrase kWillNotWrite = {"will not write {0}: it is {1}", "{0}에는 쓰지 않습니다. {1}입니다."};

// Which own file of the account in `folder` the write at `landing` would replace, said for the user.
std::optional<Said> LandsOn(const fs::path& landing, const fs::path& folder) {
  const fs::path into = landing.parent_path();
  const std::string shown = ConsoleText(folder);
  if (SameFolder(into, folder)) {
    if (const auto file = AccountFileNamed(folder, landing.filename())) return Fill(kAccountFileOf, {Described(*file), shown});
  }
  if (SameFolder(into, PictureBackupFolder(folder))) return Fill(kInBackupFolderOf, {shown});
  // A hard link elsewhere is the account's file under another name.
  std::error_code ec;
  if (!fs::is_regular_file(TargetStatus(landing, ec)) || fs::hard_link_count(landing, ec) < 2 || ec) return std::nullopt;
  for (const FolderItem& entry : ListFolder(folder, ec)) {
    if (entry.type != fs::file_type::regular || !fs::equivalent(entry.path, landing, ec) || ec) continue;
    if (const auto file = AccountFileNamed(folder, entry.path.filename())) return Fill(kAccountFileOf, {Described(*file), shown});
  }
  return std::nullopt;
}

}  // namespace

std::optional<Said> OutputOverAccountFile(const fs::path& file, const std::optional<fs::path>& emoticonFolder) {
  const fs::path landing = Landing(file);
  std::vector<fs::path> folders;
  if (emoticonFolder) folders.push_back(Landing(*emoticonFolder));
  // The folder it lands in holds a catalogue, or is the Backup folder of one that does.
  for (const fs::path& folder : {landing.parent_path(), landing.parent_path().parent_path()}) {
    const bool known = std::ranges::any_of(folders, [&](const fs::path& other) { return SameFolder(folder, other); });
    if (!known && FindEntryIgnoringCase(folder, kCatalogueFileName)) folders.push_back(folder);
  }
  for (const fs::path& folder : folders) {
    if (const auto replaced = LandsOn(landing, folder)) return Fill(kWillNotWrite, {ConsoleText(file), *replaced});
  }
  return std::nullopt;
}

}  // namespace rf::cli
