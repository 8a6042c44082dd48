#include "session/account_setup.h"

#include "session/account_search.h"
#include "session/program_messages.h"

namespace rf {

AccountLookup LookUpAccount(std::u16string_view typedId, AppState& state) {
  AccountLookup lookup;
  lookup.userId = std::u16string(typedId.substr(0, kMaxUserIdLength));
  if (lookup.userId.empty()) {
    lookup.problem = kEnterUserId;
    return lookup;
  }
  lookup.emoticonFolder = FindAccountEmoticonFolder(lookup.userId, state);
  if (!lookup.emoticonFolder) lookup.problem = kAccountNotFound;
  return lookup;
}

std::optional<LoadedModule> LoadEmbeddedFontModule(const std::filesystem::path& programFolder) {
  auto module = LoadedModule::Load(u"_t2embed.dll", programFolder);
  if (!module) module = LoadedModule::Load(u"t2embed.dll", programFolder);
  return module;
}

}  // namespace rf
