#pragma once
// The faces a font may be made from by name: the Windows Korean names, which draw on every
// system, and the installed families.
#include <string>
#include <string_view>
#include <vector>

namespace rf {

struct KnownFaces {
  struct WindowsFace {
    std::u16string name;       // 굴림, Gulim, ...
    std::u16string drawnWith;  // the family that draws it here
  };
  std::vector<WindowsFace> windows;                    // each Korean name, then its English one
  std::vector<std::vector<std::u16string>> installed;  // each family under all of its names
};

// Asks the drawing layer: call it before any font file is added.
KnownFaces ListKnownFaces();

// A face name as the font system compares it: without blanks, Latin letters in lower case.
std::u16string FoldedFaceName(std::u16string_view name);

// Every name the faces answer to, each once, in the order the listing shows them.
std::vector<std::u16string> KnownFaceNames(const KnownFaces& faces);

// Whether `name` is one of the faces, compared as face names are.
bool IsKnownFace(const KnownFaces& faces, std::u16string_view name);

}  // namespace rf
