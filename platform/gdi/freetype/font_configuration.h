#pragma once
// The font configuration the drawing layer matches faces in: one per process, shared with the
// toolkit where the process has one (Qt, in the desktop program), and the Windows Korean face
// names, which the drawing layer adds in code so that a shared configuration is never changed.
#include <fontconfig/fontconfig.h>

namespace rf::gdi {

// The configuration to match faces in, referenced (release it with FcConfigDestroy): the
// process's current one once ShareProcessFontConfiguration was called, else one of the drawing
// layer's own, read from the system's files as fontconfig's own set-up reads them but for the
// descriptions of the configurations that are not enabled (which only the configuration tools
// list).
FcConfig* LoadFontConfiguration();

// Puts the free families that stand in for a Windows Korean face name (굴림, Gulim, 바탕, ...)
// before that name among the pattern's families, best first, as an alias rule placed after the
// system's rules would. Call after the configuration's substitutions.
void AddKoreanFaceAliases(FcPattern* pattern);

}  // namespace rf::gdi
