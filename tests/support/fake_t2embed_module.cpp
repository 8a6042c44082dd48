// An embedded-font module that keeps to the documented interface and records how it is called:
// it "loads" a stream that holds exactly "FAKE-EOT", names the font "Fake Face", and counts the
// deletions and whether each was given a status to write to (an out parameter of the interface).
#include <cstring>

#include "platform/gdi/t2embed_api.h"

#if defined(_WIN32)
#define RF_FAKE_EXPORT extern "C" __declspec(dllexport)
#else
#define RF_FAKE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

constexpr char kContent[] = "FAKE-EOT";
int g_loaded = 0;  // its address is the one reference handed out
int g_deletes = 0;
int g_deletesWithStatus = 0;

}  // namespace

RF_FAKE_EXPORT long RF_T2EMBED_API TTLoadEmbeddedFont(void** fontReference, unsigned long, unsigned long* privilegeStatus,
                                                      unsigned long, unsigned long* status, T2ReadStreamProc read, void* stream,
                                                      char16_t*, char*, void*) {
  if (fontReference == nullptr) return rf::t2::E_FONTREFERENCEINVALID;
  if (read == nullptr) return rf::t2::E_STREAMINVALID;
  *fontReference = nullptr;
  char content[sizeof kContent + 1] = {};
  unsigned long held = 0;
  // In small pieces, as a module may read.
  while (held < sizeof content - 1) {
    const unsigned long got = read(stream, content + held, 3);
    if (got == 0) break;
    held += got;
  }
  if (held != sizeof kContent - 1 || std::memcmp(content, kContent, held) != 0) return rf::t2::E_FONTDATAINVALID;
  if (privilegeStatus != nullptr) *privilegeStatus = 0;
  if (status != nullptr) *status = 0;
  *fontReference = &g_loaded;
  ++g_loaded;
  return rf::t2::E_NONE;
}

RF_FAKE_EXPORT long RF_T2EMBED_API TTGetNewFontName(void** fontReference, char16_t* winFamilyName, long winCapacity, char*,
                                                    long) {
  constexpr char16_t kName[] = u"Fake Face";
  if (fontReference == nullptr || *fontReference != &g_loaded) return rf::t2::E_FONTREFERENCEINVALID;
  if (winFamilyName == nullptr || winCapacity < static_cast<long>(sizeof kName / sizeof kName[0])) {
    return rf::t2::E_FACENAMEINVALID;
  }
  std::memcpy(winFamilyName, kName, sizeof kName);
  return rf::t2::E_NONE;
}

RF_FAKE_EXPORT long RF_T2EMBED_API TTDeleteEmbeddedFont(void* fontReference, unsigned long, unsigned long* status) {
  ++g_deletes;
  if (status != nullptr) {
    *status = 0;
    ++g_deletesWithStatus;
  }
  if (fontReference != &g_loaded || g_loaded == 0) return rf::t2::E_FONTREFERENCEINVALID;
  --g_loaded;
  return rf::t2::E_NONE;
}

RF_FAKE_EXPORT int RunefaceFakeLoaded() { return g_loaded; }
RF_FAKE_EXPORT int RunefaceFakeDeletes() { return g_deletes; }
RF_FAKE_EXPORT int RunefaceFakeDeletesWithStatus() { return g_deletesWithStatus; }
