/*
 * Collects the face names a font can be asked for and answers whether a given name is among them.
 * ListKnownFaces gathers the names once from the drawing layer, and the other functions work on
 * that result alone. Names are compared through FoldedFaceName, while lists keep the original
 * spelling.
 */
#include "font/known_faces.h"

#include <algorithm>

#include "font/font_state.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/korean_faces.h"
#include "platform/text.h"

namespace rf {

KnownFaces ListKnownFaces() {
  KnownFaces faces;
  for (const gdi::KoreanFace& face : gdi::kKoreanFaces) {
    for (const std::string_view name : {face.korean, face.english}) {
      std::u16string utf16 = Utf8ToUtf16(name);
      const gdi::FontHandle font = gdi::CreateFontIndirectW(LogFontForFace(utf16, -12));
      // An empty drawnWith marks a name for which no font could be made.
      faces.windows.push_back({std::move(utf16), font ? gdi::ActualFamilyOf(*font) : std::u16string()});
    }
  }
  faces.installed = gdi::InstalledFamilies();
  return faces;
}

std::u16string FoldedFaceName(std::u16string_view name) {
  std::u16string folded;
  for (const char16_t c : name) {
    // "Malgun Gothic" folds to "malgungothic"; Hangul passes through unchanged.
    if (c != u' ') folded.push_back(AsciiLower(c));
  }
  return folded;
}

std::vector<std::u16string> KnownFaceNames(const KnownFaces& faces) {
  std::vector<std::u16string> names;
  std::vector<std::u16string> folded;
  auto add = [&](const std::u16string& name) {
    std::u16string key = FoldedFaceName(name);
    // The first spelling wins, so a Windows name hides an installed one that differs only in
    // blanks or case.
    if (std::ranges::find(folded, key) != folded.end()) return;
    folded.push_back(std::move(key));
    names.push_back(name);
  };
  for (const auto& face : faces.windows) add(face.name);
  for (const auto& family : faces.installed) {
    for (const auto& name : family) add(name);
  }
  return names;
}

bool IsKnownFace(const KnownFaces& faces, std::u16string_view name) {
  const std::u16string key = FoldedFaceName(name);
  return std::ranges::any_of(KnownFaceNames(faces), [&](const std::u16string& known) { return FoldedFaceName(known) == key; });
}

}  // namespace rf
