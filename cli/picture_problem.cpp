#include "cli/picture_problem.h"

#include "platform/text.h"

namespace rf::cli {

namespace {

class PictureProblemCategoryImpl final : public std::error_category {
 public:
  const char* name() const noexcept override { return "picture"; }
  std::string message(int value) const override {
    switch (static_cast<PictureProblem>(value)) {
      case PictureProblem::kNoImage:
        return "no image to write";
      case PictureProblem::kEncoderUnavailable:
        return "cannot start the system's image encoder";
      case PictureProblem::kEncodingFailed:
        return "the image cannot be encoded";
      case PictureProblem::kNoGeneratedPictures:
        return "the account holds no generated pictures";
      case PictureProblem::kIsAFolder:
        return "it is a folder";
    }
    return "picture problem";
  }
};

// Causes that say all there is to say, without the picture's name.
bool SaysAll(std::error_code cause) {
  return cause == PictureProblem::kNoImage || cause == PictureProblem::kEncoderUnavailable ||
         cause == PictureProblem::kNoGeneratedPictures;
}

}  // namespace

const std::error_category& PictureProblemCategory() {
  static const PictureProblemCategoryImpl category;
  return category;
}

std::string PictureNotWritten(const std::filesystem::path& png, std::error_code cause) {
  if (SaysAll(cause)) return cause.message();
  return "cannot write " + Utf16ToUtf8(PathToUtf16(png)) + ": " + cause.message();
}

std::string PictureNotWrittenToOutput(std::error_code cause) {
  if (SaysAll(cause)) return cause.message();
  return "cannot write the picture to the standard output: " + cause.message();
}

}  // namespace rf::cli
