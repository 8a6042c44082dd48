/*
 * Loads a font file by letting the embedded-font module pull its bytes through a read callback,
 * then asks the module for the name of the loaded font. The module's entry points are looked up by
 * name and cached for the whole process, so every use passes through EntryPointsFor first, which
 * ties the cache to one load of the module. The reference stored by Load is what the name query
 * and the destructor's deletion work on.
 */
#include "font/embedded_font.h"

#include <cstdio>

#include "platform/gdi/t2embed_api.h"
#include "platform/read_file.h"

namespace rf {

namespace {

// The module's entry points, looked up on first need and kept; an entry point that was not
// found is looked for again at the next need.
struct EntryPoints {
  std::uint64_t module = 0;  // the load they were found in
  TTLoadEmbeddedFontProc load = nullptr;
  TTGetNewFontNameProc newName = nullptr;
  TTDeleteEmbeddedFontProc remove = nullptr;
};

// A changed load number drops all three pointers together, since addresses found in an earlier
// load may no longer be valid. A null module counts as load 0.
EntryPoints& EntryPointsFor(const LoadedModule* module) {
  static EntryPoints entries;
  const std::uint64_t load = module != nullptr ? module->LoadNumber() : 0;
  if (entries.module != load) entries = EntryPoints{load};
  return entries;
}

template <typename Fn>
Fn Lookup(const LoadedModule* module, Fn& cached, const char* name) {
  if (cached == nullptr && module != nullptr) cached = module->FindAs<Fn>(name);
  return cached;
}

// With an element size of 1, fread's result is a byte count; it falls below `count` at the end of
// the file.
unsigned long RF_T2EMBED_CALLBACK ReadFontStream(void* stream, void* buffer, unsigned long count) {
  if (stream == nullptr || buffer == nullptr) return 0;
  return static_cast<unsigned long>(std::fread(buffer, 1, count, static_cast<std::FILE*>(stream)));
}

}  // namespace

bool EmbeddedFont::Load(const std::filesystem::path& path) {
  const OwnedFile file = OpenRegularFileToRead(path);
  if (!file) return false;
  EntryPoints& entries = EntryPointsFor(m_module);
  const auto load = Lookup(m_module, entries.load, "TTLoadEmbeddedFont");
  if (load == nullptr) return false;

  void* reference = nullptr;
  unsigned long privilegeStatus = 0;
  unsigned long status = 0;
  const long result =
      load(&reference, t2::TTLOAD_PRIVATE, &privilegeStatus, 0, &status, ReadFontStream, file.get(), nullptr, nullptr, nullptr);
  if (result != t2::E_NONE || reference == nullptr) return false;
  m_reference = reference;
  // The query passes m_reference to the module, so it must already be set. Its result is not
  // checked: a font whose name cannot be had still counts as loaded.
  QueryNewName();
  m_loaded = true;
  return true;
}

long EmbeddedFont::QueryNewName() {
  EntryPoints& entries = EntryPointsFor(m_module);
  const auto newName = Lookup(m_module, entries.newName, "TTGetNewFontName");
  if (newName == nullptr) return 0;
  char16_t name[32] = {};
  const long result = newName(&m_reference, name, 32, nullptr, 0);
  // Guarantees a terminator within the buffer, so the assignment below cannot run past it.
  name[31] = u'\0';
  m_name = name;
  return result;
}

EmbeddedFont::~EmbeddedFont() {
  if (m_loaded) {
    EntryPoints& entries = EntryPointsFor(m_module);
    if (const auto remove = Lookup(m_module, entries.remove, "TTDeleteEmbeddedFont")) {
      unsigned long status = 0;  // written by the module, not read
      remove(m_reference, 0, &status);
    }
  }
  m_name.clear();
  m_reference = nullptr;
  m_loaded = false;
}

}  // namespace rf
