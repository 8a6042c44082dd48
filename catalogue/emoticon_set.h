#pragma once
// The generation state: the prefix character and the subset with one glyph colour per character;
// the receiver of Apply (apply.cpp) and Remove (remove_generated.cpp), which rewrite the catalogue
// through a CatalogueRewrite.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/apply.h"
#include "imaging/glyph_rasteriser.h"
#include "catalogue/catalogue_context.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_rewrite.h"
#include "catalogue/folder_operation.h"
#include "look/glyph_colours.h"
#include "look/random_generator.h"
#include "platform/message_box.h"

namespace rf {

class EmoticonSet final : public CharacterColours {
 public:
  // Builds the default subset and colours it from the settings of this moment; with `subset`, as
  // BuildSubset(`subset`) would after that, without building the default one where that draws no
  // random colour (the colours and pseudo-random numbers are those of the two steps).
  EmoticonSet(const GlyphColours& colours, const SlashOption& slash, RandomGenerator& random, CatalogueContext context,
              std::optional<std::u16string_view> subset = std::nullopt);
  EmoticonSet(const EmoticonSet&) = delete;
  EmoticonSet& operator=(const EmoticonSet&) = delete;

  // Subset and colours.
  bool BuildSubset();                          // the default subset
  bool BuildSubset(std::u16string_view text);  // a copy of `text`
  bool AssignColours();
  // The subset that the user confirms (the editor, --subset, a style): built from `text`, then,
  // in random-palette mode, coloured again in key order, so that the seed of that draw alone
  // gives its colours. Its result is BuildSubset's.
  bool ConfirmSubset(std::u16string_view text);
  // The state the generator had when the map's palette colours were last drawn in key order;
  // nothing when a walk of the subset's text drew them since.
  std::optional<std::uint32_t> ColourSeed() const { return m_colourSeed; }
  // Draws the map's palette colours from `seed`, as AssignColours does; in single-colour mode
  // colours it without touching the generator.
  void ColourFromSeed(std::uint32_t seed);
  COLORREF ColourOf(char16_t c) const override;
  bool Lacks(char16_t c) const override { return Takes(c) && !m_colours.contains(c); }
  // Whether the walk that builds the map takes the unit `u`: no blank or control character, and
  // not the prefix while the "/" option leaves it out.
  bool Takes(char16_t u) const { return u > u' ' && (m_slash.m_checked || u != m_prefix); }
  // The characters of `text` that the subset lacks, each once, in the order of `text`.
  std::u16string Lacking(std::u16string_view text) const;
  // The characters of `text` that the subset `subset` (a text the map is not built from yet)
  // would lack.
  std::u16string LackingFrom(std::u16string_view subset, std::u16string_view text) const;
  // Confirms the subset with the characters of `text` that it lacks after its own; false, and
  // nothing changes, when it lacks none.
  bool AddCharacters(std::u16string_view text);
  std::u16string_view Subset() const { return m_ownedSubset ? std::u16string_view(*m_ownedSubset) : m_defaultSubset; }
  bool SubsetIsDefault() const { return !m_ownedSubset.has_value(); }
  const std::map<char16_t, COLORREF>& Colours() const { return m_colours; }

  // Rewrites the catalogue without generated items and deletes every generated picture, then
  // says "삭제 완료". When the catalogue cannot be written for want of space, the pictures go
  // first to make room; when it cannot be written at all, it says why, and the old catalogue
  // with every foreign item stays. False, once it has said why, when the catalogue was not
  // written or a picture could not be deleted.
  bool RemoveGenerated();

  // Renders every character of the map into a picture in the emoticon folder and rewrites the
  // catalogue with one item for each, replacing what an earlier run generated; reports the
  // result in a message box.
  ApplyResult Apply(const ApplyInputs& inputs);

  const char16_t m_prefix = kForeignNamePrefix;

 private:
  // Rebuilds the map from the current subset text.
  bool BuildSubset(std::nullopt_t);
  // Apply in its steps. While it holds the folder's lock: prepares the run (the names in use,
  // the old pictures, the catalogue's foreign items, the backup and the new catalogue's file made
  // ready beside it), draws and writes every picture, then commits (the catalogue, then the old
  // pictures go; or, when it cannot be written, the new ones). Then, without the lock, reports.
  struct ApplyRun;
  RewriteResult ApplyInFolder(FolderOperation& operation, const ApplyInputs& inputs, ApplyResult& result);
  void PrepareApply(const FolderOperation& operation, ApplyRun& run);
  void DrawPictures(const ApplyInputs& inputs, ApplyRun& run, ApplyResult& result);
  // Draws and writes every picture in `square`; with `checked`, false as soon as a character
  // would need more room (the pictures so far are then to go). `stepsShown` are the progress
  // steps shown so far, not shown again.
  bool DrawInSquare(const ApplyInputs& inputs, ApplyRun& run, ApplyResult& result, const GlyphSquare& square, bool checked,
                    std::size_t& stepsShown);
  RewriteResult CommitApply(ApplyRun& run, ApplyResult& result);
  // `fallbackFace`: the name of the face that drew what the font lacks.
  void ReportApply(const RewriteResult& written, const ApplyResult& result, std::u16string_view fallbackFace,
                   ApplyProgress& progress);
  COLORREF ChooseColour(bool randomPalette, std::size_t paletteSize);

  const GlyphColours& m_glyphColours;
  const SlashOption& m_slash;
  RandomGenerator& m_random;
  CatalogueContext m_context;

  std::u16string_view m_defaultSubset;
  std::optional<std::u16string> m_ownedSubset;
  std::map<char16_t, COLORREF> m_colours;
  std::optional<std::uint32_t> m_colourSeed;
};

}  // namespace rf
