#include "catalogue/operation_messages.h"

#include <cerrno>
#include <initializer_list>

#include "platform/text.h"

namespace rf {

namespace {

bool IsOneOf(std::error_code error, std::initializer_list<std::errc> causes) {
  for (const auto cause : causes) {
    if (error == cause) return true;
  }
  return false;
}

}  // namespace

bool IsDiskFull(std::error_code error) {
#ifdef EDQUOT
  if (error == std::error_code(EDQUOT, std::generic_category())) return true;
#endif
  // Without EDQUOT the system reports a used-up quota as a full disk.
  return error == std::errc::no_space_on_device;
}

std::u16string FileErrorCause(std::error_code error) {
  if (IsDiskFull(error)) return u"디스크 공간이 부족합니다.";
  if (IsOneOf(error, {std::errc::read_only_file_system})) return u"읽기 전용 디스크입니다.";
  if (IsOneOf(error, {std::errc::permission_denied, std::errc::operation_not_permitted})) return u"파일에 쓸 권한이 없습니다.";
  if (IsOneOf(error, {std::errc::no_such_file_or_directory, std::errc::not_a_directory})) return u"폴더를 찾을 수 없습니다.";
  if (IsOneOf(error, {std::errc::io_error})) return u"디스크 입출력 오류가 발생했습니다.";
  return u"파일 오류가 발생했습니다. (오류 번호 " + Utf8ToUtf16(std::to_string(error.value())) + u")";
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

std::u16string OldPicturesNotDeletedMessage(std::error_code error) {
  return u"이전에 만든 이모티콘 그림 파일 일부를 지울 수 없습니다.\n" + FileErrorCause(error) +
         u"\n다음에 적용하거나 삭제할 때 다시 지웁니다.";
}

std::u16string PicturesNotBackedUpMessage(std::error_code error) {
  return u"일부 그림 파일을 백업 폴더로 옮길 수 없습니다.\n" + FileErrorCause(error) +
         u"\n옮기지 못한 파일은 이모티콘 폴더에 그대로 있습니다.";
}

std::u16string BackupFolderUnusableMessage(const std::filesystem::path& backup) {
  return u"백업 폴더를 사용할 수 없어 기존 이모티콘을 옮기지 않았습니다.\n" + PathToUtf16(backup) +
         u"\n목록과 그림 파일은 그대로 있습니다.";
}

}  // namespace rf
