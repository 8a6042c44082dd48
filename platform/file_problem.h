#pragma once
// Why a file will not do, where the system has no error number that says it: the program refuses
// such a file itself, and the user is told the reason.
#include <system_error>
#include <type_traits>

namespace rf {

enum class FileProblem {
  kLink = 1,     // a link: it is not followed, and what it points to is neither read nor written
  kNotAFile,     // a pipe, a device or another entry that is neither a file nor a folder
  kNotReadable,  // a file this user may not read
  kReadOnly,     // a file marked read-only, or one this user may not change
  kNotOurs,      // a file that this program did not make stands at a name it would use
  kInUse,        // another program (the messenger) has the file open and will not let it be changed
  kOtherOwner,   // a file of another user (one an administrator's run left) that this user may not change
};

const std::error_category& FileProblemCategory();

inline std::error_code make_error_code(FileProblem problem) { return {static_cast<int>(problem), FileProblemCategory()}; }

}  // namespace rf

template <>
struct std::is_error_code_enum<rf::FileProblem> : std::true_type {};
