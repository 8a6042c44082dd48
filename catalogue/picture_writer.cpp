#include "catalogue/picture_writer.h"

#include <algorithm>
#include <type_traits>

#include "catalogue/apply.h"
#include "platform/codepage.h"

namespace rf {

namespace {

constexpr std::string_view kPictureExtension = ".bmp";

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

void TakenPictureNames::Add(const std::filesystem::path& name) {
  // The system's own units (bytes here, UTF-16 on Windows): an ASCII name has one per character.
  using Unit = std::make_unsigned_t<std::filesystem::path::value_type>;
  const auto& units = name.native();
  if (units.size() != kGeneratedFileLength) return;
  Key key;
  for (std::size_t i = 0; i < kGeneratedFileLength; ++i) {
    const auto unit = static_cast<Unit>(units[i]);
    if (unit == 0 || unit >= 0x80) return;
    key[i] = AsciiUpper(static_cast<char>(unit));
  }
  names_.insert(key);
}

bool TakenPictureNames::Take(std::string_view generatedFile) {
  Key key;
  std::transform(generatedFile.begin(), generatedFile.end(), key.begin(), AsciiUpper);
  return names_.insert(key).second;
}

PictureWriter::PictureWriter(const Folder& folder, TakenPictureNames taken, std::u16string faceName,
                             std::function<std::int32_t()> clock, const FileCalls& calls)
    : folder_(folder), taken_(std::move(taken)), faceName_(std::move(faceName)), clock_(std::move(clock)), calls_(calls) {}

std::optional<std::string> PictureWriter::Write(std::optional<std::string_view> bytes) {
  constexpr int kAttempts = 64;
  if (!nameSeed_) nameSeed_ = Utf16ToAnsi(faceName_);
  std::int32_t time = clock_();
  for (int attempt = 0; attempt < kAttempts; ++attempt, ++time) {
    std::string name = GeneratedFileNameAscii(*nameSeed_, written_, time);
    std::array<char, TakenPictureNames::kGeneratedFileLength> file;
    std::copy(kPictureExtension.begin(), kPictureExtension.end(), std::copy(name.begin(), name.end(), file.begin()));
    const std::string_view fileName(file.data(), file.size());
    // Taken from here on whatever happens: a name tried once is never tried again.
    if (!taken_.Take(fileName)) continue;
    const FileResult written = bytes ? CreateNewFile(FolderEntry(folder_, std::filesystem::path(fileName)), *bytes, calls_)
                                     : FileResult{std::make_error_code(std::errc::invalid_argument)};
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
