#include "catalogue/emoticon_set.h"

#include "subset/default_subset.h"

namespace rf {

EmoticonSet::EmoticonSet(const GlyphColours& colours, const SlashOption& slash, RandomGenerator& random, CatalogueContext context)
    : m_glyphColours(colours), m_slash(slash), m_random(random), m_context(context), m_defaultSubset(DefaultSubset) {
  BuildSubset();
  AssignColours();
}

COLORREF EmoticonSet::ChooseColour(bool randomPalette, std::size_t paletteSize) {
  if (randomPalette && paletteSize > 0) {
    return m_glyphColours.Palette()[static_cast<std::size_t>(m_random.Next()) % paletteSize];
  }
  return m_glyphColours.Colour();
}

bool EmoticonSet::BuildSubset() {
  m_ownedSubset.reset();
  return BuildSubset(std::nullopt);
}

bool EmoticonSet::BuildSubset(std::u16string_view text) {
  if (text.empty()) {
    // Nothing to keep: the set holds an empty subset and no characters.
    m_ownedSubset.emplace();
    m_colours.clear();
    return false;
  }
  m_ownedSubset.emplace(text);
  return BuildSubset(std::nullopt);
}

bool EmoticonSet::BuildSubset(std::nullopt_t) {
  m_colours.clear();
  const bool randomPalette = m_glyphColours.RandomPalette();
  const std::size_t paletteSize = m_glyphColours.Palette().size();
  for (const char16_t u : Subset()) {
    if (u == u'\0') break;  // the text ends at its first terminator
    if (u <= u' ') continue;
    if (!m_slash.m_checked && u == m_prefix) continue;
    // A colour is drawn for every character taken, also for one already in the map.
    const COLORREF colour = ChooseColour(randomPalette, paletteSize);
    m_colours.try_emplace(u, colour);
  }
  return !m_colours.empty();
}

bool EmoticonSet::AssignColours() {
  const bool randomPalette = m_glyphColours.RandomPalette();
  const std::size_t paletteSize = m_glyphColours.Palette().size();
  for (auto& [character, colour] : m_colours) colour = ChooseColour(randomPalette, paletteSize);
  return true;
}

COLORREF EmoticonSet::ColourOf(char16_t c) const {
  const auto it = m_colours.find(c);
  return it == m_colours.end() ? 0 : it->second;
}

}  // namespace rf
