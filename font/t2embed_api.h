#pragma once
// The entry points of the embedded-font module, looked up by name at run time.
#include <cstdint>

extern "C" {

// Reads up to `count` bytes of the font from `stream` into `buffer`; returns the bytes read.
using T2ReadStreamProc = unsigned long (*)(void* stream, void* buffer, unsigned long count);

using TTLoadEmbeddedFontProc = long (*)(void** fontReference, unsigned long flags, unsigned long* privilegeStatus,
                                        unsigned long privileges, unsigned long* status, T2ReadStreamProc read,
                                        void* stream, char16_t* winFamilyName, char* macFamilyName, void* loadInfo);
using TTGetNewFontNameProc = long (*)(void** fontReference, char16_t* winFamilyName, long winCapacity,
                                      char* macFamilyName, long macCapacity);
using TTDeleteEmbeddedFontProc = long (*)(void* fontReference, unsigned long flags, unsigned long* status);
}

namespace rf::t2 {

inline constexpr unsigned long TTLOAD_PRIVATE = 1;

enum Result : long {
  E_NONE = 0,
  E_API_NOTIMPL = 1,       // the module cannot decode fonts
  E_READFROMSTREAMFAILED = 2,
  E_NOTANEMBEDDEDFONT = 3,
  E_FONTREFERENCEINVALID = 4,
  E_PARAMETERINVALID = 5,
  E_NAMEBUFFERTOOSMALL = 6,
};

}  // namespace rf::t2
