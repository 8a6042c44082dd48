// What the user is told of a file failure: its cause and, where the user can act, what to do;
// never a bare error number.
#include "catalogue/operation_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file_problem.h"
#include "platform/text.h"

namespace rf {
namespace {

// The rows mix std::errc values with the program's own FileProblem values. Both convert to
// std::error_code, so one function has to answer for two error categories, and a number alone does
// not tell which cause is meant. Texts are compared whole, so a new wording has to be entered here
// too.
TEST(FileErrorCause, TellsEachCauseAndWhatToDo) {
  struct Case {
    std::error_code error;
    // A view is enough because the rows point at string literals, which live as long as the
    // program.
    std::u16string_view told;
  };
  const Case cases[] = {
      {std::make_error_code(std::errc::is_a_directory),
       u"파일이 있어야 할 자리에 폴더가 있습니다. 그 폴더를 옮기거나 이름을 바꾼 뒤 다시 시도하세요."},
      {FileProblem::kLink,
       u"파일이 다른 곳을 가리키는 링크입니다. 링크는 따라가지 않으므로, 링크를 지우고 그 자리에 실제 파일을 둔 뒤 다시 "
       u"시도하세요."},
      {FileProblem::kNotAFile,
       u"파일이 있어야 할 자리에 파이프나 장치 같은 특수 파일이 있습니다. 그것을 옮기거나 지운 뒤 다시 시도하세요."},
      {FileProblem::kNotReadable, u"파일을 읽을 권한이 없습니다. 파일의 권한을 확인하세요."},
      {FileProblem::kReadOnly, u"읽기 전용 파일입니다. 바꾸려면 파일의 읽기 전용 속성을 해제하거나 쓰기 권한을 주세요."},
      {FileProblem::kNotOurs,
       u"같은 이름의 파일이 이 프로그램이 만든 백업이 아니어서 그대로 두었습니다. 그 파일을 옮기거나 이름을 바꾸면 다음부터 "
       u"백업합니다."},
      {std::make_error_code(std::errc::too_many_files_open),
       u"열린 파일이 너무 많습니다. 다른 프로그램을 닫거나 열 수 있는 파일 수의 제한(ulimit -n)을 늘린 뒤 다시 시도하세요."},
      {std::make_error_code(std::errc::file_too_large),
       u"파일 크기 제한(ulimit -f)에 걸려 파일을 끝까지 쓰지 못했습니다. 제한을 늘린 뒤 다시 시도하세요."},
      {std::make_error_code(std::errc::cross_device_link),
       u"다른 디스크로는 파일을 옮길 수 없습니다. 이모티콘 폴더와 같은 디스크에 있는 폴더를 쓰세요."},
      {FileProblem::kInUse,
       u"다른 프로그램(네이트온)이 파일을 열어 두고 있어 바꿀 수 없습니다. 네이트온을 종료한 뒤 다시 시도하세요."},
      {std::make_error_code(std::errc::device_or_resource_busy),
       u"다른 프로그램이 파일을 사용하고 있습니다. 그 프로그램을 닫은 뒤 다시 시도하세요."},
      {std::make_error_code(std::errc::too_many_symbolic_link_levels),
       u"경로에 링크가 있어 따라가지 않았습니다. 링크 대신 실제 파일이나 폴더를 둔 뒤 다시 시도하세요."},
      {std::make_error_code(std::errc::permission_denied), u"파일에 쓸 권한이 없습니다."},
  };
  // EXPECT lets the loop go on after a mismatch, so one run shows each wrong row; the system's
  // words for the error tell which row it was.
  for (const Case& c : cases) EXPECT_EQ(FileErrorCause(c.error), c.told) << c.error.message();

  // A cause without words of the program's own: the system's words with the number, not the number alone.
  const std::error_code other = std::make_error_code(std::errc::no_such_device);
  // No row above covers this error. The expected text is built from the error's own message and
  // value since both differ between platforms: on Linux the value is 19, so the text ends in "(오류
  // 번호 19)".
  EXPECT_EQ(FileErrorCause(other), u"파일 오류가 발생했습니다: " + Utf8ToUtf16(other.message()) + u" (오류 번호 " +
                                       Utf8ToUtf16(std::to_string(other.value())) + u")");
  // With an empty message both sides of the comparison above would still agree, and the user would
  // be left with the bare number.
  EXPECT_FALSE(other.message().empty());
}

// The messages share one order: what was not done, the path where one is known, then the words of
// FileErrorCause, with a line break between the parts.
TEST(OperationMessages, NameTheFileThatStoodInTheWay) {
  // Nothing of this folder exists on disk, so the messages have to come from the arguments alone.
  // The expected texts pass the path through PathToUtf16 as well, which keeps the separators right
  // on each platform.
  const std::filesystem::path folder = std::filesystem::path("account") / "Emoticons";
  EXPECT_EQ(FolderLockFailedMessage(std::make_error_code(std::errc::is_a_directory), folder / "emoticons_u.sm.lock"),
            u"이모티콘 폴더를 사용할 수 없어 아무것도 바꾸지 않았습니다.\n잠금 파일: " +
                PathToUtf16(folder / "emoticons_u.sm.lock") +
                u"\n파일이 있어야 할 자리에 폴더가 있습니다. 그 폴더를 옮기거나 이름을 바꾼 뒤 다시 시도하세요.");
  // This function is given no path, so the cause follows the first line directly.
  EXPECT_EQ(
      OperationRefusedMessage(std::make_error_code(std::errc::too_many_files_open)),
      u"이모티콘 폴더에서 작업할 수 없어 아무것도 바꾸지 않았습니다.\n열린 파일이 너무 많습니다. 다른 프로그램을 닫거나 열 수 "
      u"있는 파일 수의 제한(ulimit -n)을 늘린 뒤 다시 시도하세요.");
  // Here the path comes before the error, the reverse of FolderLockFailedMessage.
  EXPECT_EQ(CatalogueUnusableMessage(folder / "emoticons_u.sm", FileProblem::kReadOnly),
            u"이모티콘 목록 파일을 바꿀 수 없어 아무것도 바꾸지 않았습니다.\n" + PathToUtf16(folder / "emoticons_u.sm") +
                u"\n읽기 전용 파일입니다. 바꾸려면 파일의 읽기 전용 속성을 해제하거나 쓰기 권한을 주세요.");
  // The path and its error travel as one object. Unlike the three messages above, this one tells
  // of a save that did take place, hence the closing line saying that the catalogue was saved
  // without a backup.
  EXPECT_EQ(BackupNotMadeMessage({folder / "emoticons_u.sm.bak", std::make_error_code(std::errc::no_space_on_device)}),
            u"이모티콘 목록의 백업을 만들지 못했습니다.\n" + PathToUtf16(folder / "emoticons_u.sm.bak") +
                u"\n디스크 공간이 부족합니다.\n목록은 백업 없이 저장했습니다.");
}

}  // namespace
}  // namespace rf
