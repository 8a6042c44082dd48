#pragma once
// The faces that --face takes (font/known_faces.h) as `runeface-cli faces` lists them, and, for a
// name that is none of them, the nearest that are.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "font/known_faces.h"

namespace rf::cli {

// The lines of `runeface-cli faces`: each Windows name with the family that draws it after a tab,
// then each installed family by its first name, followed by its other names (나눔고딕) each with
// the first after a tab.
std::string FacesListing(const KnownFaces& faces);

// At most `count` names of the faces close to `name`, nearest first: those that hold it or that
// it holds, then those a few letters from it (a third of its letters, case folded), fewest first.
// None when no name is close.
std::vector<std::u16string> NearestFaces(const KnownFaces& faces, std::u16string_view name, std::size_t count);

}  // namespace rf::cli
