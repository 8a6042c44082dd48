/*
 * Checks a typed id, finds its folder and words the failure for the user. LookUpAccount returns
 * the id together with either the folder or an AccountProblem, and AccountLookupMessage turns that
 * problem into text. The loading of the embedded font library stands apart from this.
 */
#include "session/account_setup.h"

#include <string>
#include <utility>

#include "session/account_search.h"
#include "session/program_messages.h"

namespace rf {

namespace {

class AccountProblemCategoryImpl final : public std::error_category {
 public:
  const char* name() const noexcept override { return "account"; }
  // For logs only: the user is told AccountLookupMessage.
  std::string message(int value) const override {
    return static_cast<AccountProblem>(value) == AccountProblem::kNoId ? "no id" : "no account of that id";
  }
};

ResultOr<std::filesystem::path> EmoticonFolderOf(const std::u16string& userId, AppState& state) {
  if (userId.empty()) return AccountProblem::kNoId;
  auto folder = FindAccountEmoticonFolder(userId, state);
  if (!folder) return AccountProblem::kNotFound;
  return std::move(*folder);
}

}  // namespace

const std::error_category& AccountProblemCategory() {
  // One instance for the whole program, because error categories are compared by address.
  static const AccountProblemCategoryImpl category;
  return category;
}

AccountLookup LookUpAccount(std::u16string_view typedId, AppState& state) {
  // Cut before the search, so the id returned is the one looked for.
  std::u16string userId(typedId.substr(0, kMaxUserIdLength));
  auto folder = EmoticonFolderOf(userId, state);
  return AccountLookup{std::move(userId), std::move(folder)};
}

std::u16string_view AccountLookupMessage(std::error_code cause) {
  // Any cause other than kNoId reads as an account not found.
  return cause == AccountProblem::kNoId ? kEnterUserId : kAccountNotFound;
}

std::optional<LoadedModule> LoadEmbeddedFontModule(const std::filesystem::path& programFolder) {
  auto module = LoadedModule::Load(u"_t2embed.dll", programFolder);
  // Tried only when "_t2embed.dll" fails to load; if both fail, the result is empty.
  if (!module) module = LoadedModule::Load(u"t2embed.dll", programFolder);
  return module;
}

}  // namespace rf
