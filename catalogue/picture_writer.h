#pragma once
// Names and writes Apply's pictures, one after another: each under the generated name of the
// face, the count applied so far and the time, passing over names in use.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_set>

#include "platform/folder_files.h"

namespace rf {

// The folder's names that a generated picture's name could meet, compared as the messenger's
// system compares names: without regard to case. A generated name is ASCII ("_QV!", eight
// hexadecimal digits, ".bmp"), so only ASCII names of its length can meet one; they are kept
// upper-cased, as plain strings in a hash set.
class TakenPictureNames {
 public:
  void Add(const std::filesystem::path& name);
  bool Contains(std::string_view generatedFile) const;

 private:
  std::unordered_set<std::string> names_;
};

class PictureWriter {
 public:
  // `clock` gives the time of each name (seconds since 1970, low 32 bits).
  PictureWriter(const Folder& folder, TakenPictureNames taken, std::string nameSeed, std::function<std::int32_t()> clock,
                const FileCalls& calls);

  // Writes one picture file, `bytes` (nothing: a picture that could not be encoded), under the
  // generated name of this count and the time; a name in use (an old picture, a file or link of
  // someone else's) is passed over for the name of the next second. The name written, without
  // its extension; nothing when the picture was not written, the first such cause kept.
  std::optional<std::u16string> Write(std::optional<std::string_view> bytes);

  // Why the first picture that could not be written was not; empty when every one was.
  std::error_code FirstError() const { return firstError_; }

 private:
  const Folder& folder_;
  TakenPictureNames taken_;
  std::string nameSeed_;
  std::function<std::int32_t()> clock_;
  const FileCalls& calls_;
  int written_ = 0;
  std::error_code firstError_;
};

}  // namespace rf
