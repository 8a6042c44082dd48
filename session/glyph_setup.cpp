/*
 * Starts the font and builds the emoticon set from the shared colours and slash option; a new set
 * destroys the last, ending references to it.
 */
#include "session/glyph_setup.h"

#include "look/random_generator.h"

namespace rf {

GlyphSetup::GlyphSetup(CatalogueContext account, std::function<void()> fontChanged)
    : font(std::move(fontChanged)), account_(account) {}

bool GlyphSetup::UseStartFont() { return font.CreateFromFaceName(kStartFace, FontSourceKind::Installed, nullptr); }

EmoticonSet& GlyphSetup::MakeEmoticonSet(std::optional<std::u16string_view> subset) {
  set_ = std::make_unique<EmoticonSet>(colours, slash, ProgramRandom(), account_, subset);
  return *set_;
}

}  // namespace rf
