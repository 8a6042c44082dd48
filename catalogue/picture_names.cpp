#include "catalogue/picture_names.h"

#include <algorithm>
#include <bit>
#include <string_view>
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

std::size_t TakenPictureNames::Home(std::uint32_t number) const {
  // The numbers are checksums already; the multiplication spreads any run of them over the table.
  return static_cast<std::size_t>((number * 0x9E3779B97F4A7C15ull) >> shift_);
}

bool TakenPictureNames::Take(std::uint32_t number) {
  if (4 * (used_ + 1) > 3 * slots_.size()) Rehash(slots_.empty() ? 64 : 2 * slots_.size());
  const std::uint64_t key = kTaken | number;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = Home(number);; slot = (slot + 1) & mask) {
    if (slots_[slot] == key) return false;
    if (slots_[slot] == 0) {
      slots_[slot] = key;
      ++used_;
      return true;
    }
  }
}

void TakenPictureNames::GiveBack(std::uint32_t number) {
  if (slots_.empty()) return;
  const std::uint64_t key = kTaken | number;
  const std::size_t mask = slots_.size() - 1;
  std::size_t hole = Home(number);
  while (slots_[hole] != key) {
    if (slots_[hole] == 0) return;  // not taken
    hole = (hole + 1) & mask;
  }
  // Each key after the hole that may stand in it (its home is not between the hole and it) moves
  // up, so that every key stays reachable from its home without passing a free slot.
  for (std::size_t next = (hole + 1) & mask; slots_[next] != 0; next = (next + 1) & mask) {
    const std::size_t home = Home(static_cast<std::uint32_t>(slots_[next]));
    if (((next - home) & mask) >= ((next - hole) & mask)) {
      slots_[hole] = slots_[next];
      hole = next;
    }
  }
  slots_[hole] = 0;
  --used_;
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

PictureNamer::PictureNamer(TakenPictureNames taken, std::u16string faceName, std::function<std::int32_t()> clock)
    : taken_(std::move(taken)), faceName_(std::move(faceName)), clock_(std::move(clock)) {}

void PictureNamer::PrepareSeed() {
  std::call_once(seedMade_, [this] { seed_ = Utf16ToAnsi(faceName_); });
}

std::optional<PictureNamer::Choice> PictureNamer::Choose(int count, std::int32_t time, int attempt) {
  PrepareSeed();
  for (; attempt < kPictureNameAttempts; ++attempt) {
    // Wraps around as the system's 32-bit time would.
    const auto second = static_cast<std::int32_t>(static_cast<std::uint32_t>(time) + static_cast<std::uint32_t>(attempt));
    const std::uint32_t number = GeneratedNameNumber(seed_, count, second);
    if (taken_.Take(number)) return Choice{number, attempt};
  }
  return std::nullopt;
}

}  // namespace rf
