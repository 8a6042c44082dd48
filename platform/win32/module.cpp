// Loadable modules on Windows: "NAME.dll" as it is, through LoadLibraryExW, from the program's
// folder first, then the system folder, never the current folder or the PATH.
#include "platform/win32/windows_headers.h"

#include "platform/module.h"
#include "platform/text.h"

namespace rf {

LoadedModule::LoadedModule(void* handle) : handle_(handle) {
  static std::uint64_t loads = 0;
  loadNumber_ = ++loads;
}

void LoadedModule::Closer::operator()(void* handle) const {
  if (handle != nullptr) FreeLibrary(static_cast<HMODULE>(handle));
}

std::string HostModuleName(std::u16string_view name) { return Utf16ToUtf8(name); }

std::optional<LoadedModule> LoadedModule::Load(std::u16string_view name, const std::filesystem::path& programFolder) {
  // A name with a separator or a drive would be taken as a path; modules are looked up by name only.
  if (name.empty() || name.find_first_of(u"\\/:") != std::u16string_view::npos) return std::nullopt;
  const std::wstring wide(name.begin(), name.end());
  if (!programFolder.empty()) {
    const auto local = programFolder / wide;
    // The module's own dependencies are looked for beside it and in the system folder as well.
    if (HMODULE module =
            LoadLibraryExW(local.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32)) {
      return LoadedModule(module);
    }
  }
  if (HMODULE module = LoadLibraryExW(wide.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return LoadedModule(module);
  return std::nullopt;
}

void* LoadedModule::Find(const char* name) const {
  if (!handle_) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_.get()), name));
}

}  // namespace rf
