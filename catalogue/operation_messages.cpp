/*
 * Turns error codes into the Korean texts shown when work on the emoticon folder fails.
 * FileErrorCause supplies the reason, and most of the message functions wrap it in what was
 * attempted, the path concerned where there is one, and the state the files were left in. They
 * only build strings; showing them is up to the caller, who must pick the message whose closing
 * words are true at that point.
 */
#include "catalogue/operation_messages.h"

#include <cerrno>
#include <initializer_list>

#include "catalogue/catalogue_damage.h"
#include "platform/file_problem.h"
#include "platform/text.h"

namespace rf {

namespace {

// Comparing with std::errc goes through error conditions, so a system error code matches as well
// as a generic one with the same meaning.
bool IsOneOf(std::error_code error, std::initializer_list<std::errc> causes) {
  for (const auto cause : causes) {
    if (error == cause) return true;
  }
  return false;
}

}  // namespace

bool IsDiskFull(std::error_code error) {
#ifdef EDQUOT
  // std::errc has no name for a used-up quota, so this compares a whole error code: category and
  // value must both be equal.
  if (error == std::error_code(EDQUOT, std::generic_category())) return true;
#endif
  // Without EDQUOT the system reports a used-up quota as a full disk.
  return error == std::errc::no_space_on_device;
}

// The program's own categories are asked first, since their numbers mean something only within
// them. Next come the system causes by meaning, and last a text built from the system's
// description. Neither switch has a default: a value it does not list falls through to that last
// text instead of returning nothing.
std::u16string FileErrorCause(std::error_code error) {
  if (error.category() == FileProblemCategory()) {
    switch (static_cast<FileProblem>(error.value())) {
      case FileProblem::kLink:
        return u"파일이 다른 곳을 가리키는 링크입니다. 링크는 따라가지 않으므로, 링크를 지우고 그 자리에 실제 파일을 둔 뒤 "
               u"다시 시도하세요.";
      case FileProblem::kNotAFile:
        return u"파일이 있어야 할 자리에 파이프나 장치 같은 특수 파일이 있습니다. 그것을 옮기거나 지운 뒤 다시 시도하세요.";
      case FileProblem::kNotReadable:
        return u"파일을 읽을 권한이 없습니다. 파일의 권한을 확인하세요.";
      case FileProblem::kReadOnly:
        return u"읽기 전용 파일입니다. 바꾸려면 파일의 읽기 전용 속성을 해제하거나 쓰기 권한을 주세요.";
      case FileProblem::kInUse:
        return u"다른 프로그램(네이트온)이 파일을 열어 두고 있어 바꿀 수 없습니다. 네이트온을 종료한 뒤 다시 시도하세요.";
      case FileProblem::kOtherOwner:
        return u"다른 사용자(관리자 권한으로 실행한 프로그램)의 파일이라 이 사용자는 바꿀 수 없습니다. 파일의 주인을 이 "
               u"사용자로 바꾼 뒤(sudo chown) 다시 시도하세요.";
      case FileProblem::kNotOurs:
        return u"같은 이름의 파일이 이 프로그램이 만든 백업이 아니어서 그대로 두었습니다. 그 파일을 옮기거나 이름을 바꾸면 "
               u"다음부터 백업합니다.";
    }
  }
  if (error.category() == CatalogueDamageCategory()) {
    switch (static_cast<CatalogueDamage>(error.value())) {
      case CatalogueDamage::kItemsUnreadable:
        return u"목록 파일이 손상되어 안에 든 항목을 읽을 수 없습니다.";
      case CatalogueDamage::kNotACatalogue:
        return u"목록 파일이 손상되었거나 다른 파일로 덮어써져 이모티콘 목록이 아닙니다.";
      case CatalogueDamage::kInvalidCodePage:
        return u"목록 파일이 손상되어 한글 코드(CP949)로 읽을 수 없는 부분이 있습니다.";
    }
  }
  // Asked through IsDiskFull rather than IsOneOf, so that a used-up quota gets the same words as a
  // full disk.
  if (IsDiskFull(error)) return u"디스크 공간이 부족합니다.";
  // Kept apart from missing permission: on a read-only disk, changing the file's permissions would
  // not help.
  if (IsOneOf(error, {std::errc::read_only_file_system})) return u"읽기 전용 디스크입니다.";
  if (IsOneOf(error, {std::errc::permission_denied, std::errc::operation_not_permitted})) return u"파일에 쓸 권한이 없습니다.";
  if (IsOneOf(error, {std::errc::no_such_file_or_directory, std::errc::not_a_directory})) return u"폴더를 찾을 수 없습니다.";
  if (IsOneOf(error, {std::errc::io_error})) return u"디스크 입출력 오류가 발생했습니다.";
  if (IsOneOf(error, {std::errc::is_a_directory})) {
    return u"파일이 있어야 할 자리에 폴더가 있습니다. 그 폴더를 옮기거나 이름을 바꾼 뒤 다시 시도하세요.";
  }
  if (IsOneOf(error, {std::errc::too_many_symbolic_link_levels})) {
    return u"경로에 링크가 있어 따라가지 않았습니다. 링크 대신 실제 파일이나 폴더를 둔 뒤 다시 시도하세요.";
  }
  if (IsOneOf(error, {std::errc::too_many_files_open, std::errc::too_many_files_open_in_system})) {
    return u"열린 파일이 너무 많습니다. 다른 프로그램을 닫거나 열 수 있는 파일 수의 제한(ulimit -n)을 늘린 뒤 다시 "
           u"시도하세요.";
  }
  if (IsOneOf(error, {std::errc::file_too_large})) {
    return u"파일 크기 제한(ulimit -f)에 걸려 파일을 끝까지 쓰지 못했습니다. 제한을 늘린 뒤 다시 시도하세요.";
  }
  if (IsOneOf(error, {std::errc::cross_device_link})) {
    return u"다른 디스크로는 파일을 옮길 수 없습니다. 이모티콘 폴더와 같은 디스크에 있는 폴더를 쓰세요.";
  }
  if (IsOneOf(error, {std::errc::device_or_resource_busy, std::errc::text_file_busy})) {
    return u"다른 프로그램이 파일을 사용하고 있습니다. 그 프로그램을 닫은 뒤 다시 시도하세요.";
  }
  if (IsOneOf(error, {std::errc::filename_too_long})) return u"파일 경로가 너무 깁니다. 더 짧은 경로의 폴더를 쓰세요.";
  if (IsOneOf(error, {std::errc::not_enough_memory})) return u"메모리가 부족합니다. 다른 프로그램을 닫은 뒤 다시 시도하세요.";
  // A cause the program has no words for: the system's own, and its number for a report.
  return u"파일 오류가 발생했습니다: " + Utf8ToUtf16(error.message()) + u" (오류 번호 " +
         Utf8ToUtf16(std::to_string(error.value())) + u")";
}

// A lock held by someone else shows up as operation_would_block. That needs only waiting, so the
// message leaves out the lock file and the cause; other errors name both.
std::u16string FolderLockFailedMessage(std::error_code error, const std::filesystem::path& lockFile) {
  if (error == std::errc::operation_would_block) return std::u16string(kFolderBusy);
  return u"이모티콘 폴더를 사용할 수 없어 아무것도 바꾸지 않았습니다.\n잠금 파일: " + PathToUtf16(lockFile) + u"\n" +
         FileErrorCause(error);
}

// Names no path, because the cause, such as too few spare file handles, does not belong to a
// single file.
std::u16string OperationRefusedMessage(std::error_code error) {
  return u"이모티콘 폴더에서 작업할 수 없어 아무것도 바꾸지 않았습니다.\n" + FileErrorCause(error);
}

// FolderOperation uses this both for a catalogue that fails its check and for an interrupted
// rewrite that could not be completed.
std::u16string CatalogueUnusableMessage(const std::filesystem::path& catalogue, std::error_code error) {
  return u"이모티콘 목록 파일을 바꿀 수 없어 아무것도 바꾸지 않았습니다.\n" + PathToUtf16(catalogue) + u"\n" +
         FileErrorCause(error);
}

// The last sentence says the list was saved without a backup, so this fits only after the rewrite
// itself has succeeded.
std::u16string BackupNotMadeMessage(const BackupFailure& failure) {
  return u"이모티콘 목록의 백업을 만들지 못했습니다.\n" + PathToUtf16(failure.file) + u"\n" + FileErrorCause(failure.error) +
         u"\n목록은 백업 없이 저장했습니다.";
}

// Promises that the old list is unchanged, so it is for a rewrite that failed without touching the
// catalogue's contents.
std::u16string CatalogueWriteFailedMessage(std::error_code error) {
  return u"이모티콘 목록 파일(emoticons_u.sm)을 저장할 수 없습니다.\n" + FileErrorCause(error) +
         u"\n기존 목록은 바뀌지 않았습니다.";
}

std::u16string PicturesNotWrittenMessage(std::error_code error) {
  return u"일부 이모티콘 그림 파일을 저장할 수 없습니다.\n" + FileErrorCause(error);
}

// The promise to delete them next time rests on generated pictures being recognised by their
// name's prefix, not by the catalogue, which no longer lists them.
std::u16string OldPicturesNotDeletedMessage(std::error_code error) {
  return u"이전에 만든 이모티콘 그림 파일 일부를 지울 수 없습니다.\n" + FileErrorCause(error) +
         u"\n다음에 적용하거나 삭제할 때 다시 지웁니다.";
}

// For a move that partly failed: it speaks of some files and says that those not moved are still
// in the emoticon folder.
std::u16string PicturesNotBackedUpMessage(std::error_code error) {
  return u"일부 그림 파일을 백업 폴더로 옮길 수 없습니다.\n" + FileErrorCause(error) +
         u"\n옮기지 못한 파일은 이모티콘 폴더에 그대로 있습니다.";
}

// Takes no error code and shows the path alone. It says list and pictures are untouched, so it
// must come before the first move.
std::u16string BackupFolderUnusableMessage(const std::filesystem::path& backup) {
  return u"백업 폴더를 사용할 수 없어 기존 이모티콘을 옮기지 않았습니다.\n" + PathToUtf16(backup) +
         u"\n목록과 그림 파일은 그대로 있습니다.";
}

}  // namespace rf
