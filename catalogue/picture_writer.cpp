#include "catalogue/picture_writer.h"

#include <algorithm>
#include <array>
#include <functional>
#include <type_traits>
#include <utility>

#include "catalogue/apply.h"
#include "catalogue/generated_files.h"
#include "platform/codepage.h"

namespace rf {

namespace {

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
  Insert(key);
}

bool TakenPictureNames::Take(std::string_view generatedFile) {
  Key key;
  std::transform(generatedFile.begin(), generatedFile.end(), key.begin(), AsciiUpper);
  return Insert(key);
}

void TakenPictureNames::Reserve(std::size_t count) {
  std::size_t size = slots_.empty() ? 64 : slots_.size();
  while (size < 2 * count) size *= 2;
  if (size > slots_.size()) Rehash(size);
}

bool TakenPictureNames::Insert(const Key& key) {
  if (2 * (used_ + 1) > slots_.size()) Grow();
  const std::size_t mask = slots_.size() - 1;
  constexpr Key kFree{};
  for (std::size_t slot = std::hash<std::string_view>{}(std::string_view(key.data(), key.size())) & mask;; slot = (slot + 1) & mask) {
    if (slots_[slot] == key) return false;
    if (slots_[slot] == kFree) {
      slots_[slot] = key;
      ++used_;
      return true;
    }
  }
}

void TakenPictureNames::Grow() { Rehash(slots_.empty() ? 64 : 2 * slots_.size()); }

void TakenPictureNames::Rehash(std::size_t size) {
  // Made at its final size at once: each fresh page of memory costs the system a fault.
  std::vector<Key> old = std::exchange(slots_, std::vector<Key>(size));
  used_ = 0;
  constexpr Key kFree{};
  for (const Key& key : old) {
    if (key != kFree) Insert(key);
  }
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
    std::copy(kGeneratedPictureExtension.begin(), kGeneratedPictureExtension.end(), std::copy(name.begin(), name.end(), file.begin()));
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
