#include "catalogue/picture_writer.h"

#include <algorithm>
#include <type_traits>

#include "catalogue/apply.h"

namespace rf {

namespace {

constexpr std::string_view kPictureExtension = ".bmp";
// "_QV!", eight hexadecimal digits and the extension.
constexpr std::size_t kGeneratedFileLength = 16;

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

void TakenPictureNames::Add(const std::filesystem::path& name) {
  // The system's own units (bytes here, UTF-16 on Windows): an ASCII name has one per character.
  using Unit = std::make_unsigned_t<std::filesystem::path::value_type>;
  const auto& units = name.native();
  if (units.size() != kGeneratedFileLength) return;
  std::string key(kGeneratedFileLength, '\0');
  for (std::size_t i = 0; i < kGeneratedFileLength; ++i) {
    const auto unit = static_cast<Unit>(units[i]);
    if (unit == 0 || unit >= 0x80) return;
    key[i] = AsciiUpper(static_cast<char>(unit));
  }
  names_.insert(std::move(key));
}

bool TakenPictureNames::Contains(std::string_view generatedFile) const {
  std::string key(generatedFile);
  std::transform(key.begin(), key.end(), key.begin(), AsciiUpper);
  return names_.contains(key);
}

PictureWriter::PictureWriter(const Folder& folder, TakenPictureNames taken, std::string nameSeed,
                             std::function<std::int32_t()> clock, const FileCalls& calls)
    : folder_(folder), taken_(std::move(taken)), nameSeed_(std::move(nameSeed)), clock_(std::move(clock)), calls_(calls) {}

std::optional<std::u16string> PictureWriter::Write(std::optional<std::string_view> bytes) {
  constexpr int kAttempts = 64;
  std::int32_t time = clock_();
  for (int attempt = 0; attempt < kAttempts; ++attempt, ++time) {
    std::u16string name = GeneratedFileName(nameSeed_, written_, time);
    std::string file(name.begin(), name.end());  // ASCII
    file += kPictureExtension;
    if (taken_.Contains(file)) continue;
    const FileResult written = bytes ? CreateNewFile(FolderEntry(folder_, file), *bytes, calls_)
                                     : FileResult{std::make_error_code(std::errc::invalid_argument)};
    taken_.Add(file);
    if (written) {
      ++written_;
      return name;
    }
    if (written.error == std::errc::file_exists) continue;
    if (!firstError_) firstError_ = written.error;
    return std::nullopt;
  }
  if (!firstError_) firstError_ = std::make_error_code(std::errc::file_exists);
  return std::nullopt;
}

}  // namespace rf
