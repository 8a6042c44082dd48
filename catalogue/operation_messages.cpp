#include "catalogue/operation_messages.h"

#include <cerrno>

#include "platform/text.h"

namespace rf {

std::u16string FileErrorCause(std::error_code error) {
  switch (error.value()) {
    case ENOSPC:
    case EDQUOT:
      return u"디스크 공간이 부족합니다.";
    case EROFS:
      return u"읽기 전용 디스크입니다.";
    case EACCES:
    case EPERM:
      return u"파일에 쓸 권한이 없습니다.";
    case ENOENT:
    case ENOTDIR:
      return u"폴더를 찾을 수 없습니다.";
    case EIO:
      return u"디스크 입출력 오류가 발생했습니다.";
    default:
      return u"파일 오류가 발생했습니다. (오류 번호 " + Utf8ToUtf16(std::to_string(error.value())) + u")";
  }
}

std::u16string FolderLockFailedMessage(std::error_code error) {
  if (error == std::errc::operation_would_block) return std::u16string(kFolderBusy);
  return u"이모티콘 폴더를 사용할 수 없습니다.\n" + FileErrorCause(error);
}

std::u16string CatalogueWriteFailedMessage(std::error_code error) {
  return u"이모티콘 목록 파일(emoticons_u.sm)을 저장할 수 없습니다.\n" + FileErrorCause(error) +
         u"\n기존 목록은 바뀌지 않았습니다.";
}

std::u16string PicturesNotWrittenMessage(std::error_code error) {
  return u"일부 이모티콘 그림 파일을 저장할 수 없습니다.\n" + FileErrorCause(error);
}

std::u16string BackupFolderUnusableMessage(const std::filesystem::path& backup) {
  return u"백업 폴더를 사용할 수 없어 기존 이모티콘을 옮기지 않았습니다.\n" + PathToUtf16(backup) +
         u"\n목록과 그림 파일은 그대로 있습니다.";
}

}  // namespace rf
