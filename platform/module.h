#pragma once
// Loadable modules, looked up by name in the program's folder first. On Linux "NAME.dll" is
// looked up as "NAME.so", then on the system's library path; on Windows the name is used as it
// is, then the system folder is searched (never the current folder).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rf {

class LoadedModule {
 public:
  // Nothing when the module cannot be found or loaded.
  static std::optional<LoadedModule> Load(std::u16string_view name, const std::filesystem::path& programFolder);

  // The entry point `name`, or null when the module has none.
  void* Find(const char* name) const;

  template <typename Fn>
  Fn FindAs(const char* name) const {
    return reinterpret_cast<Fn>(Find(name));
  }

  // Tells loads apart, also when a later load lands where an earlier one was.
  std::uint64_t LoadNumber() const { return loadNumber_; }

 private:
  struct Closer {
    void operator()(void* handle) const;
  };
  explicit LoadedModule(void* handle);
  std::unique_ptr<void, Closer> handle_;
  std::uint64_t loadNumber_;
};

// The file name that Load looks for: on Linux "_t2embed.dll" -> "_t2embed.so" (a name without
// ".dll" keeps its name); on Windows the name itself.
std::string HostModuleName(std::u16string_view name);

}  // namespace rf
