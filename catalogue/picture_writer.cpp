#include "catalogue/picture_writer.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "catalogue/generated_files.h"
#include "platform/codepage.h"

namespace rf {

namespace {

constexpr std::uint64_t kTaken = std::uint64_t{1} << 32;

std::uint32_t AsciiLower(std::uint32_t unit) { return unit >= 'A' && unit <= 'Z' ? unit - 'A' + 'a' : unit; }

// The number that a name of the generated form spells, in any case; nothing for any other name.
// `units` are the system's own (bytes here, UTF-16 on Windows).
template <typename Units>
std::optional<std::uint32_t> GeneratedNumber(const Units& units) {
  constexpr std::string_view prefix = "_qv!";
  constexpr std::size_t kDigits = 8;
  if (units.size() != prefix.size() + kDigits + kGeneratedPictureExtension.size()) return std::nullopt;
  const auto unit = [&](std::size_t i) {
    return AsciiLower(static_cast<std::make_unsigned_t<typename Units::value_type>>(units[i]));
  };
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (unit(i) != static_cast<unsigned char>(prefix[i])) return std::nullopt;
  }
  for (std::size_t i = 0; i < kGeneratedPictureExtension.size(); ++i) {
    if (unit(prefix.size() + kDigits + i) != static_cast<unsigned char>(kGeneratedPictureExtension[i])) return std::nullopt;
  }
  std::uint32_t number = 0;
  for (std::size_t i = prefix.size(); i < prefix.size() + kDigits; ++i) {
    const std::uint32_t c = unit(i);
    const std::uint32_t digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : 16;
    if (digit > 15) return std::nullopt;
    number = (number << 4) | digit;
  }
  return number;
}

}  // namespace

void TakenPictureNames::Add(const std::filesystem::path& name) {
  if (const auto number = GeneratedNumber(name.native())) Take(*number);
}

void TakenPictureNames::Reserve(std::size_t count) {
  // At most three slots in four taken.
  std::size_t size = std::max<std::size_t>(slots_.size(), 64);
  while (3 * size < 4 * count) size *= 2;
  if (size > slots_.size()) Rehash(size);
}

bool TakenPictureNames::Take(std::uint32_t number) {
  if (4 * (used_ + 1) > 3 * slots_.size()) Rehash(slots_.empty() ? 64 : 2 * slots_.size());
  const std::uint64_t key = kTaken | number;
  const std::size_t mask = slots_.size() - 1;
  // The numbers are checksums already; the multiplication spreads any run of them over the table.
  for (std::size_t slot = static_cast<std::size_t>((number * 0x9E3779B97F4A7C15ull) >> shift_);; slot = (slot + 1) & mask) {
    if (slots_[slot] == key) return false;
    if (slots_[slot] == 0) {
      slots_[slot] = key;
      ++used_;
      return true;
    }
  }
}

void TakenPictureNames::Rehash(std::size_t size) {
  // Made at its final size at once: each fresh page of memory costs the system a fault.
  std::vector<std::uint64_t> old = std::exchange(slots_, std::vector<std::uint64_t>(size));
  shift_ = 64 - std::countr_zero(size);
  used_ = 0;
  for (const std::uint64_t key : old) {
    if (key != 0) Take(static_cast<std::uint32_t>(key));
  }
}

PictureWriter::PictureWriter(const Folder& folder, TakenPictureNames taken, std::u16string faceName,
                             std::function<std::int32_t()> clock, const FileCalls& calls)
    : folder_(folder), taken_(std::move(taken)), faceName_(std::move(faceName)), clock_(std::move(clock)), calls_(calls) {}

std::optional<std::string> PictureWriter::Write(std::optional<std::string_view> bytes) {
  constexpr int kAttempts = 64;
  // A picture that could not be encoded is a character not applied: it takes no name.
  if (!bytes) return std::nullopt;
  if (!nameSeed_) nameSeed_ = Utf16ToAnsi(faceName_);
  std::int32_t time = clock_();
  for (int attempt = 0; attempt < kAttempts; ++attempt, ++time) {
    const std::uint32_t number = GeneratedNameNumber(*nameSeed_, written_, time);
    // Taken from here on whatever happens: a name tried once is never tried again.
    if (!taken_.Take(number)) continue;
    std::string name = GeneratedFileNameAscii(number);
    std::filesystem::path fileName(name + std::string(kGeneratedPictureExtension));  // ASCII
    // On the disk with the rest of the run's pictures, before the catalogue names them.
    const Result written = CreateNewFile(FolderEntry(folder_, std::move(fileName)), *bytes, calls_, Durability::kBatched);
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
