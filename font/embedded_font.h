#pragma once
// A font loaded through the embedded-font module, from loading to deletion.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/module.h"

namespace rf {

class EmbeddedFont {
 public:
  // `module` is the loaded embedded-font module; it may be null, and then nothing loads.
  explicit EmbeddedFont(const LoadedModule* module) : m_module(module) {}
  ~EmbeddedFont();
  EmbeddedFont(const EmbeddedFont&) = delete;
  EmbeddedFont& operator=(const EmbeddedFont&) = delete;

  // Loads the font of `path`; false when the file cannot be opened or the module refuses it.
  bool Load(const std::filesystem::path& path);
  long QueryNewName();

  void* m_reference = nullptr;
  bool m_loaded = false;
  std::u16string m_name;  // at most 31 units

 private:
  const LoadedModule* m_module;
};

}  // namespace rf
