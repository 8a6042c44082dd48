#pragma once
// What Apply and the preview draw with, set up alike by the window and the command line: the
// current font, the glyph colours, the "/" option and the emoticon set of the account's folder.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "catalogue/catalogue_context.h"
#include "catalogue/emoticon_set.h"
#include "font/font_state.h"
#include "imaging/glyph_rasteriser.h"
#include "look/glyph_colours.h"

namespace rf {

class GlyphSetup {
 public:
  // `fontChanged` runs after every change of the font; it may be empty.
  GlyphSetup(CatalogueContext account, std::function<void()> fontChanged = {});
  GlyphSetup(const GlyphSetup&) = delete;
  GlyphSetup& operator=(const GlyphSetup&) = delete;

  // The face the program starts with, at the default size; false when it cannot be made.
  bool UseStartFont();
  // Builds the default subset, coloured from the colours and "/" option of this moment; with
  // `subset`, as if that subset were built after it (EmoticonSet).
  EmoticonSet& MakeEmoticonSet(std::optional<std::u16string_view> subset = std::nullopt);
  // Null until the set is made.
  EmoticonSet* Set() const { return set_.get(); }

  GlyphSources Sources() const { return GlyphSources{font, colours, slash, &effects}; }

  FontState font;
  GlyphColours colours;
  SlashOption slash;
  GlyphEffects effects = NoEffects();

 private:
  CatalogueContext account_;
  std::unique_ptr<EmoticonSet> set_;
};

}  // namespace rf
