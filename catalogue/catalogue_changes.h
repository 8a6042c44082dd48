#pragma once
// A rewrite of the catalogue never loses an item that someone else put there. Another program
// (the messenger) may write the catalogue while an operation works on it without taking the
// folder's lock: what the catalogue was when its items were read is kept as a stamp, so that a
// change made meanwhile is merged before the new catalogue replaces it. A catalogue that cannot
// be read, or items that cannot be carried over, stop the rewrite with a message instead.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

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

// Why a rewrite was given up before anything was written.
enum class CatalogueRefusal {
  KeptChanging = 1,  // another program kept changing the catalogue while it was read
  Unreadable,        // the catalogue is there but could not be read
  ItemsNotCarried,   // some of its items could not be carried over
  ItemsChanged,      // the items an operation was about to take out are no longer those read
  LockLost,          // another program removed or replaced the folder's lock file meanwhile
};
std::error_code MakeErrorCode(CatalogueRefusal refusal);

// What a refusal needs to be told: why the catalogue could not be read, how many items could
// not be carried over.
struct CatalogueRefusalDetails {
  std::error_code readError;
  std::size_t itemsNotCarried = 0;
};

// Why a catalogue was not written, as the user is told it: a refusal above, or a failure of the
// files.
std::u16string CatalogueNotWrittenMessage(std::error_code error, const CatalogueRefusalDetails& details = {});

}  // namespace rf
