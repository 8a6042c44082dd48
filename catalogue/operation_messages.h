#pragma once
// What the user is told when an operation on the emoticon folder cannot be done.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "catalogue/catalogue_backups.h"
#include "catalogue/shown_characters.h"  // how the messages list characters

namespace rf {

inline constexpr std::u16string_view kFolderBusy =
    u"다른 프로그램이 이 계정의 이모티콘 폴더를 사용하고 있습니다.\n잠시 후 다시 시도하세요.";

// Whether `error` says the disk (or the user's quota on it) is full.
bool IsDiskFull(std::error_code error);

// The cause of a file failure in a few words: no space, a read-only disk, no permission, ...;
// where the user can do something about it, what.
std::u16string FileErrorCause(std::error_code error);

// The folder's lock, held through `lockFile`, could not be taken: busy, or the cause.
std::u16string FolderLockFailedMessage(std::error_code error, const std::filesystem::path& lockFile);

// The operation cannot be done for a cause that no one file of the folder has (too few file
// handles): nothing was changed.
std::u16string OperationRefusedMessage(std::error_code error);

// The catalogue may not be read and rewritten as it stands (a link, a folder, read-only, ...):
// the operation changed nothing.
std::u16string CatalogueUnusableMessage(const std::filesystem::path& catalogue, std::error_code error);

// The backup of the catalogue could not be made; the catalogue was rewritten all the same.
std::u16string BackupNotMadeMessage(const BackupFailure& failure);

// The catalogue could not be rewritten; the old one is unchanged.
std::u16string CatalogueWriteFailedMessage(std::error_code error);

// Some pictures could not be written, for this cause.
std::u16string PicturesNotWrittenMessage(std::error_code error);

// Pictures of an earlier run that the catalogue no longer names could not be deleted, for this
// cause; the next Apply or Remove deletes them.
std::u16string OldPicturesNotDeletedMessage(std::error_code error);

// Some pictures of one-character items could not be moved to the backup folder, for this cause;
// they stay in the emoticon folder.
std::u16string PicturesNotBackedUpMessage(std::error_code error);

// The backup folder is a link or not a folder: nothing was changed.
std::u16string BackupFolderUnusableMessage(const std::filesystem::path& backup);

}  // namespace rf
