/*
 * Words a failure in both languages: picture problems by their own text, every other error by the
 * system's message and FileErrorCause.
 */
#include "cli/messages.h"

#include "catalogue/operation_messages.h"
#include "cli/picture_problem.h"
#include "platform/text.h"

namespace rf::cli::msg {

Said Reason(std::error_code error) {
  if (error.category() == PictureProblemCategory()) return Said(PictureProblemText(static_cast<PictureProblem>(error.value())));
  return Said(error.message(), Utf16ToUtf8(FileErrorCause(error)));
}

}  // namespace rf::cli::msg
