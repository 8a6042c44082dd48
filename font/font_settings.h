#pragma once
// The enumerated settings of the current font, each declared once: the main window's lists, the
// command line with its help and completion, and the font state read them from here.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/windows_names.h"

namespace rf {

// The pixel sizes a font may have (the size list holds each of them).
inline constexpr int kSmallestPixelSize = 5;
inline constexpr int kLargestPixelSize = 27;

// The widest average character width in pixels that the width spin and --width reach; a font
// of any width up to it can be made.
inline constexpr int kLargestCharWidth = 1000;

// A smoothing mode: its text in the main window's list, its name on the command line, and the
// font quality it stands for.
struct SmoothingMode {
  std::u16string_view listText;
  std::string_view name;
  std::uint8_t quality;
};

// In the order of the main window's list; the first is the default.
inline constexpr std::array kSmoothingModes = {
    SmoothingMode{u"기본", "default", DEFAULT_QUALITY},
    SmoothingMode{u"안함", "none", NONANTIALIASED_QUALITY},
    SmoothingMode{u"표준", "standard", ANTIALIASED_QUALITY},
    SmoothingMode{u"ClearType 1", "cleartype", CLEARTYPE_QUALITY},
    SmoothingMode{u"ClearType 2", "cleartype-natural", CLEARTYPE_NATURAL_QUALITY},
};

// The place of `quality` in kSmoothingModes; the default's for a quality not listed.
constexpr std::size_t SmoothingIndexOf(std::uint8_t quality) {
  for (std::size_t i = 0; i < kSmoothingModes.size(); ++i) {
    if (kSmoothingModes[i].quality == quality) return i;
  }
  return 0;
}

}  // namespace rf
