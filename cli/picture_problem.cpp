/*
 * Turns the picture writers' error codes into text for the user. PictureProblemText holds the
 * wording, which the error category reuses for its message, and the two PictureNotWritten
 * functions decide whether a cause stands alone or is set into a longer sentence.
 */
#include "cli/picture_problem.h"

#include "cli/messages.h"
#include "platform/text.h"

namespace rf::cli {

namespace {

class PictureProblemCategoryImpl final : public std::error_category {
 public:
  const char* name() const noexcept override { return "picture"; }
  std::string message(int value) const override {
    // A category's message has no language to choose by, so it gives the English one.
    return std::string(PictureProblemText(static_cast<PictureProblem>(value)).english);
  }
};

// Causes that say all there is to say, without the picture's name.
bool SaysAll(std::error_code cause) {
  // Each comparison takes in the category as well as the number, so a system error 1 is not
  // mistaken for kNoImage, which is also 1.
  return cause == PictureProblem::kNoImage || cause == PictureProblem::kEncoderUnavailable ||
         cause == PictureProblem::kNoGeneratedPictures;
}

}  // namespace

Phrase PictureProblemText(PictureProblem problem) {
  switch (problem) {
    case PictureProblem::kNoImage:
      return {"no image to write", "쓸 그림이 없습니다."};
    case PictureProblem::kEncoderUnavailable:
      return {"cannot start the system's image encoder", "시스템의 그림 인코더를 시작할 수 없습니다."};
    case PictureProblem::kEncodingFailed:
      return {"the image cannot be encoded", "그림을 PNG로 인코딩할 수 없습니다."};
    case PictureProblem::kNoGeneratedPictures:
      return {"the account holds no generated pictures", "계정에 이 프로그램이 만든 그림이 없습니다."};
    case PictureProblem::kIsAFolder:
      return {"it is a folder", "같은 이름의 폴더가 있습니다."};
  }
  // Reached for a number outside the enumeration, since message() casts any int it is given.
  return {"picture problem", "그림 문제"};
}

const std::error_category& PictureProblemCategory() {
  // Error codes compare categories by address, so there must be just this one object.
  static const PictureProblemCategoryImpl category;
  return category;
}

Said PictureNotWritten(const std::filesystem::path& png, std::error_code cause) {
  if (SaysAll(cause)) return msg::Reason(cause);
  return Fill(msg::kPictureNotWritten, {Utf16ToUtf8(PathToUtf16(png)), msg::Reason(cause)});
}

Said PictureNotWrittenToOutput(std::error_code cause) {
  if (SaysAll(cause)) return msg::Reason(cause);
  return Fill(msg::kPictureNotWrittenToOutput, {msg::Reason(cause)});
}

}  // namespace rf::cli
