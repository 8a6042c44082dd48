/*
 * Gives FileProblem values a std::error_category, so that a refusal travels as a std::error_code
 * like a system failure and message() finds its text here.
 */
#include "platform/file_problem.h"

#include <string>

namespace rf {

namespace {

class FileProblemCategoryImpl final : public std::error_category {
 public:
  const char* name() const noexcept override { return "file problem"; }
  // For logs only: the user's texts come from the program's messages.
  std::string message(int value) const override {
    switch (static_cast<FileProblem>(value)) {
      case FileProblem::kLink:
        return "the file is a link";
      case FileProblem::kNotAFile:
        return "not a regular file";
      case FileProblem::kNotReadable:
        return "the file cannot be read";
      case FileProblem::kReadOnly:
        return "the file is read-only";
      case FileProblem::kNotOurs:
        return "a file of that name is not the program's";
      case FileProblem::kInUse:
        return "another program has the file open";
      case FileProblem::kOtherOwner:
        return "the file belongs to another user";
    }
    // Reached by a number outside the enum, such as 0, since an error_code can pair any int with
    // this category.
    return "file problem";
  }
};

}  // namespace

const std::error_category& FileProblemCategory() {
  // Categories compare by address, so every code must refer to this one object.
  static const FileProblemCategoryImpl category;
  return category;
}

}  // namespace rf
