#include "cli/faces.h"

#include <algorithm>
#include <tuple>

#include "platform/text.h"

namespace rf::cli {

namespace {

// A face name as closeness is measured on it: without blanks, the case of every letter folded.
std::u16string ClosenessKey(std::u16string_view name) { return FoldCase(FoldedFaceName(name)); }

// The fewest single letters to insert, delete, replace or swap with a neighbour to turn a into b.
std::size_t EditDistance(std::u16string_view a, std::u16string_view b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // Two neighbours in the wrong order cost one step: "ab" to "ba" takes d[0][0] + 1 = 1, where
      // two replacements would cost 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::string FacesListing(const KnownFaces& faces) {
  std::string listing;
  for (const auto& face : faces.windows) listing += Utf16ToUtf8(face.name) + "\t" + Utf16ToUtf8(face.drawnWith) + "\n";
  for (const auto& family : faces.installed) {
    if (family.empty()) continue;
    const std::string first = Utf16ToUtf8(family.front());
    listing += first + "\n";
    for (std::size_t i = 1; i < family.size(); ++i) listing += Utf16ToUtf8(family[i]) + "\t" + first + "\n";
  }
  return listing;
}

std::vector<std::u16string> NearestFaces(const KnownFaces& faces, std::u16string_view name, std::size_t count) {
  const std::u16string key = ClosenessKey(name);
  // A third of the name's letters may differ, at least one: "Batnag" is Batang, "Arial" is no
  // Korean face. A name that holds the other counts when the shorter has two letters or more.
  const std::size_t allowed = std::max<std::size_t>(1, key.size() / 3);
  const std::vector<std::u16string> names = KnownFaceNames(faces);
  std::vector<std::tuple<bool, std::size_t, std::size_t>> ranked;  // not holding, distance, position
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::u16string known = ClosenessKey(names[i]);
    const bool holding = std::min(key.size(), known.size()) >= 2 &&
                         (known.find(key) != std::u16string::npos || key.find(known) != std::u16string::npos);
    const std::size_t distance = EditDistance(key, known);
    if (holding || distance <= allowed) ranked.emplace_back(!holding, distance, i);
  }
  std::ranges::sort(ranked);
  std::vector<std::u16string> nearest;
  for (std::size_t i = 0; i < ranked.size() && i < count; ++i) nearest.push_back(names[std::get<2>(ranked[i])]);
  return nearest;
}

}  // namespace rf::cli
