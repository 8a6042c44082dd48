#pragma once
// The font configuration the drawing layer matches faces in: the process's own, one per process
// and shared with every other user of fontconfig in it (Qt, in the desktop program), and the
// Windows Korean face names, which the drawing layer adds in code so that the shared
// configuration is never changed.
#include <fontconfig/fontconfig.h>

namespace rf::gdi {

// The process's current configuration, referenced (release it with FcConfigDestroy); set up as
// fontconfig sets it up by default when nothing in the process has yet.
FcConfig* ReferenceProcessConfiguration();

// Puts the free families that stand in for a Windows Korean face name (굴림, Gulim, 바탕, ...)
// before that name among the pattern's families, best first, as an alias rule placed after the
// system's rules would. Call after the configuration's substitutions.
void AddKoreanFaceAliases(FcPattern* pattern);

}  // namespace rf::gdi
