#pragma once
// The offsets by which both drawing layers spread a glyph's image into an outline's shape.

namespace rf::gdi {

// Whether (dx, dy) lies within `radius` of the centre: a disc with the corners that a stroke of that
// width would round off, the diagonal neighbours of a one-pixel spread included.
constexpr bool WithinSpread(int dx, int dy, int radius) { return dx * dx + dy * dy <= radius * radius + radius; }

}  // namespace rf::gdi
