// The embedded-font module that the program loads at start-up as "_t2embed.dll" or
// "t2embed.dll". This build only provides the three entry points; decoding of Embedded
// OpenType into the drawing layer's private font table is not part of it yet, so every load
// reports that the operation is not implemented and no font reference is ever handed out.
#include "font/t2embed_api.h"

#define RF_EXPORT extern "C" __attribute__((visibility("default")))

RF_EXPORT long TTLoadEmbeddedFont(void** fontReference, unsigned long /*flags*/, unsigned long* privilegeStatus,
                                  unsigned long /*privileges*/, unsigned long* status, T2ReadStreamProc read,
                                  void* /*stream*/, char16_t* /*winFamilyName*/, char* /*macFamilyName*/,
                                  void* /*loadInfo*/) {
  if (fontReference == nullptr || read == nullptr) return rf::t2::E_PARAMETERINVALID;
  *fontReference = nullptr;
  if (privilegeStatus != nullptr) *privilegeStatus = 0;
  if (status != nullptr) *status = 0;
  return rf::t2::E_API_NOTIMPL;
}

RF_EXPORT long TTGetNewFontName(void** fontReference, char16_t* winFamilyName, long winCapacity,
                                char* /*macFamilyName*/, long /*macCapacity*/) {
  if (fontReference == nullptr || *fontReference == nullptr) return rf::t2::E_FONTREFERENCEINVALID;
  if (winFamilyName == nullptr || winCapacity <= 0) return rf::t2::E_PARAMETERINVALID;
  winFamilyName[0] = u'\0';
  return rf::t2::E_FONTREFERENCEINVALID;
}

RF_EXPORT long TTDeleteEmbeddedFont(void* fontReference, unsigned long /*flags*/, unsigned long* status) {
  if (status != nullptr) *status = 0;
  return fontReference == nullptr ? rf::t2::E_FONTREFERENCEINVALID : rf::t2::E_NONE;
}
