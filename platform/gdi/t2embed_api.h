#pragma once
// The entry points of the embedded-font module, looked up by name at run time, as its interface
// declares them: the system's calling convention for the entry points, the C one for the read
// callback (on 32-bit Windows they differ; on 64-bit Windows and on Linux they are one).
#include <cstdint>

#if defined(_WIN32)
#define RF_T2EMBED_API __stdcall
#define RF_T2EMBED_CALLBACK __cdecl
#else
#define RF_T2EMBED_API
#define RF_T2EMBED_CALLBACK
#endif

extern "C" {

// Reads up to `count` bytes of the font from `stream` into `buffer`; returns the bytes read.
using T2ReadStreamProc = unsigned long(RF_T2EMBED_CALLBACK*)(void* stream, void* buffer, unsigned long count);

using TTLoadEmbeddedFontProc = long(RF_T2EMBED_API*)(void** fontReference, unsigned long flags, unsigned long* privilegeStatus,
                                                     unsigned long privileges, unsigned long* status, T2ReadStreamProc read,
                                                     void* stream, char16_t* winFamilyName, char* macFamilyName, void* loadInfo);
using TTGetNewFontNameProc = long(RF_T2EMBED_API*)(void** fontReference, char16_t* winFamilyName, long winCapacity,
                                                   char* macFamilyName, long macCapacity);
// `status` is an out parameter: the module writes to it.
using TTDeleteEmbeddedFontProc = long(RF_T2EMBED_API*)(void* fontReference, unsigned long flags, unsigned long* status);
}

namespace rf::t2 {

inline constexpr unsigned long TTLOAD_PRIVATE = 1;

// The values of the documented list of the embedding functions' errors that the program's own
// module gives.
enum Result : long {
  E_NONE = 0x0000,
  E_API_NOTIMPL = 0x0001,           // the module cannot decode fonts
  E_FONTREFERENCEINVALID = 0x0008,  // no such loaded font, or no place for its reference
  E_FONTDATAINVALID = 0x0102,       // what the stream holds is not an embedded font
  E_READFROMSTREAMFAILED = 0x0107,  // the stream gives more than a font can be
  E_FACENAMEINVALID = 0x0113,       // no buffer for the face name, or one too small for it
  E_STREAMINVALID = 0x0114,         // no callback to read the stream with
  E_ADDFONTFAILED = 0x0200,         // the decoded font could not be registered
};

}  // namespace rf::t2
