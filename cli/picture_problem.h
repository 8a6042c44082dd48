#pragma once
// Why a PNG picture (a preview, a contact sheet) was not written, where the system's error numbers
// do not say it, and what the command line tells of a failure.
#include <filesystem>
#include <string>
#include <system_error>
#include <type_traits>

#include "cli/phrase.h"

namespace rf::cli {

enum class PictureProblem {
  kNoImage = 1,          // nothing to draw: no width, no height or too few pixels
  kEncoderUnavailable,   // the system's image encoder cannot be started
  kEncodingFailed,       // the encoder refused the image or its output
  kNoGeneratedPictures,  // a contact sheet of an account that holds none
  kIsAFolder,            // the picture's name is a folder's
};

const std::error_category& PictureProblemCategory();

inline std::error_code make_error_code(PictureProblem problem) { return {static_cast<int>(problem), PictureProblemCategory()}; }

// The problem in words; the category's message is its English.
Phrase PictureProblemText(PictureProblem problem);

// What the command line says when the picture `png` was not written for `cause`.
Said PictureNotWritten(const std::filesystem::path& png, std::error_code cause);
// The same for a picture meant for the standard output.
Said PictureNotWrittenToOutput(std::error_code cause);

}  // namespace rf::cli

template <>
struct std::is_error_code_enum<rf::cli::PictureProblem> : std::true_type {};
