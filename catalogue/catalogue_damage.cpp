#include "catalogue/catalogue_damage.h"

#include <string>

namespace rf {

namespace {

class CatalogueDamageCategoryImpl final : public std::error_category {
 public:
  const char* name() const noexcept override { return "catalogue damage"; }
  // For logs only: the user's texts come from the program's messages.
  std::string message(int value) const override {
    switch (static_cast<CatalogueDamage>(value)) {
      case CatalogueDamage::kItemsUnreadable:
        return "the catalogue holds items that cannot be read";
      case CatalogueDamage::kNotACatalogue:
        return "the file is not a catalogue";
      case CatalogueDamage::kInvalidCodePage:
        return "the catalogue holds bytes that are not code page 949";
    }
    return "catalogue damage";
  }
};

}  // namespace

const std::error_category& CatalogueDamageCategory() {
  static const CatalogueDamageCategoryImpl category;
  return category;
}

}  // namespace rf
