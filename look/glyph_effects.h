#pragma once
// The outline and shadow that the characters drawn as pictures and the preview get, each in a
// colour of its own; none unless the user chooses them.
#include <optional>
#include <string_view>

#include "platform/gdi/gdi_types.h"

namespace rf {

using GlyphEffects = gdi::TextEffects;

// Widths of an outline and offsets of a shadow, in pixels: 0 (none) to 3.
inline constexpr int kLargestEffect = 3;
inline constexpr gdi::COLORREF kDefaultOutlineColour = 0x00000000;  // black
inline constexpr gdi::COLORREF kDefaultShadowColour = 0x00A0A0A0;   // grey

// No effect, in the colours a first choice starts from.
inline GlyphEffects NoEffects() {
  GlyphEffects effects;
  effects.outlineColour = kDefaultOutlineColour;
  effects.shadowColour = kDefaultShadowColour;
  return effects;
}

inline bool IsEffectWidth(int pixels) { return pixels >= 0 && pixels <= kLargestEffect; }

}  // namespace rf
