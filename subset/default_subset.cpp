#include "subset/default_subset.h"

namespace rf {

namespace {

// Terminated with a zero, as the subset text is everywhere.
constexpr char16_t kDefaultSubsetUnits[] = {
#include "subset/default_subset_table.inc"
    0x0000,
};

}  // namespace

const std::u16string_view DefaultSubset(kDefaultSubsetUnits, std::size(kDefaultSubsetUnits) - 1);

}  // namespace rf
