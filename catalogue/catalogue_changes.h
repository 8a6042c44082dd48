#pragma once
// Another program (the messenger) may write the catalogue while an operation works on it
// without taking the folder's lock. What the catalogue was when its items were read is kept as
// a stamp, so that a change made meanwhile is merged before the new catalogue replaces it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace rf {

// What tells whether the catalogue has changed: whether it is there, its kind, size and time
// of last change.
struct CatalogueStamp {
  std::filesystem::file_type type = std::filesystem::file_type::none;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type changed;
  bool operator==(const CatalogueStamp&) const = default;
};

// The stamp of `file` as it is now (the entry itself: a link is a link).
CatalogueStamp StampOf(const std::filesystem::path& file);

// How many times an operation reads the catalogue again and merges before it gives up.
inline constexpr int kCatalogueMergeAttempts = 5;

// The failure of a rewrite given up because the catalogue kept changing while it was read.
std::error_code CatalogueKeptChangingError();

// What the user is told then: who changes it, that nothing changed, and what to do.
std::u16string CatalogueKeptChangingMessage();

// Why a catalogue was not written, as the user is told it.
std::u16string CatalogueNotWrittenMessage(std::error_code error);

}  // namespace rf
