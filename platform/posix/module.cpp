#include "platform/module.h"

#include <dlfcn.h>

#include "platform/text.h"

namespace rf {

LoadedModule::LoadedModule(void* handle) : handle_(handle) {
  static std::uint64_t loads = 0;
  loadNumber_ = ++loads;
}

void LoadedModule::Closer::operator()(void* handle) const {
  if (handle != nullptr) dlclose(handle);
}

std::string HostModuleName(std::u16string_view name) {
  std::string host = Utf16ToUtf8(name);
  constexpr std::string_view kDll = ".dll";
  if (host.size() >= kDll.size()) {
    std::string tail = host.substr(host.size() - kDll.size());
    for (auto& c : tail) c = static_cast<char>((c >= 'A' && c <= 'Z') ? c + 32 : c);
    if (tail == kDll) host.replace(host.size() - kDll.size(), kDll.size(), ".so");
  }
  return host;
}

std::optional<LoadedModule> LoadedModule::Load(std::u16string_view name, const std::filesystem::path& programFolder) {
  const std::string host = HostModuleName(name);
  // A name with a slash would be taken as a path by dlopen; modules are looked up by name only.
  if (host.empty() || host.find('/') != std::string::npos) return std::nullopt;
  if (!programFolder.empty()) {
    const auto local = programFolder / host;
    if (void* handle = dlopen(local.c_str(), RTLD_NOW | RTLD_LOCAL)) return LoadedModule(handle);
  }
  if (void* handle = dlopen(host.c_str(), RTLD_NOW | RTLD_LOCAL)) return LoadedModule(handle);
  return std::nullopt;
}

void* LoadedModule::Find(const char* name) const { return handle_ ? dlsym(handle_.get(), name) : nullptr; }

}  // namespace rf
