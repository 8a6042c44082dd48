#include "catalogue/emoticon_set.h"

#include "catalogue/subset_additions.h"
#include "subset/default_subset.h"

namespace rf {

EmoticonSet::EmoticonSet(const GlyphColours& colours, const SlashOption& slash, RandomGenerator& random, CatalogueContext context,
                         std::optional<std::u16string_view> subset)
    : m_glyphColours(colours), m_slash(slash), m_random(random), m_context(context), m_defaultSubset(DefaultSubset) {
  if (!subset || colours.RandomPalette()) {
    BuildSubset();
    AssignColours();
  }
  if (subset) BuildSubset(*subset);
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
  if (randomPalette) m_colourSeed.reset();
  for (const char16_t u : Subset()) {
    if (u == u'\0') break;  // the text ends at its first terminator
    if (!Takes(u)) continue;
    // A colour is drawn for every character taken, also for one already in the map.
    const COLORREF colour = ChooseColour(randomPalette, paletteSize);
    m_colours.try_emplace(u, colour);
  }
  return !m_colours.empty();
}

bool EmoticonSet::AssignColours() {
  const bool randomPalette = m_glyphColours.RandomPalette();
  const std::size_t paletteSize = m_glyphColours.Palette().size();
  m_colourSeed = m_random.State();
  for (auto& [character, colour] : m_colours) colour = ChooseColour(randomPalette, paletteSize);
  return true;
}

bool EmoticonSet::ConfirmSubset(std::u16string_view text) {
  const bool built = BuildSubset(text);
  if (m_glyphColours.RandomPalette()) AssignColours();
  return built;
}

void EmoticonSet::ColourFromSeed(std::uint32_t seed) {
  // One colour needs no seed: the generator goes on as it was.
  if (m_glyphColours.RandomPalette()) m_random.Seed(seed);
  AssignColours();
}

std::u16string EmoticonSet::Lacking(std::u16string_view text) const {
  return CharactersLacking(
      text, [this](char16_t u) { return Takes(u); }, [this](char16_t u) { return m_colours.contains(u); });
}

std::u16string EmoticonSet::LackingFrom(std::u16string_view subset, std::u16string_view text) const {
  // The walk's own rule: up to the first terminator.
  subset = subset.substr(0, subset.find(u'\0'));
  return CharactersLacking(
      text, [this](char16_t u) { return Takes(u); },
      [subset](char16_t u) { return subset.find(u) != std::u16string_view::npos; });
}

bool EmoticonSet::AddCharacters(std::u16string_view text) {
  const std::u16string lacking = Lacking(text);
  if (lacking.empty()) return false;
  ConfirmSubset(std::u16string(Subset()) + lacking);
  return true;
}

COLORREF EmoticonSet::ColourOf(char16_t c) const {
  const auto it = m_colours.find(c);
  return it == m_colours.end() ? 0 : it->second;
}

}  // namespace rf
