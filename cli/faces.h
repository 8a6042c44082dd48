#pragma once
// The faces that --face takes: the Windows Korean names, which draw on every system, and the
// installed families; and, for a name that is none of them, the nearest that are.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rf::cli {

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

// The lines of `runeface-cli faces`: each Windows name with the family that draws it after a tab,
// then each installed family by its first name, followed by its other names (나눔고딕) each with
// the first after a tab.
std::string FacesListing(const KnownFaces& faces);

// Whether `name` is one of the faces, compared as face names are: without regard to blanks or to
// the case of Latin letters.
bool IsKnownFace(const KnownFaces& faces, std::u16string_view name);

// At most `count` names of the faces close to `name`, nearest first: those that hold it or that
// it holds, then those a few letters from it (a third of its letters, case folded), fewest first.
// None when no name is close.
std::vector<std::u16string> NearestFaces(const KnownFaces& faces, std::u16string_view name, std::size_t count);

}  // namespace rf::cli
