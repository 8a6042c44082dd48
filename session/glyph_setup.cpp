#include "session/glyph_setup.h"

#include "look/random_generator.h"

namespace rf {

GlyphSetup::GlyphSetup(CatalogueContext account, std::function<void()> fontChanged)
    : font(std::move(fontChanged)), account_(account) {}

bool GlyphSetup::UseStartFont() { return font.CreateFromFaceName(kStartFace, FontSourceKind::Installed, nullptr); }

EmoticonSet& GlyphSetup::MakeEmoticonSet() {
  set_ = std::make_unique<EmoticonSet>(colours, slash, ProgramRandom(), account_);
  return *set_;
}

}  // namespace rf
